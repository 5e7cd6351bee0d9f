/*
 * Checks that a save is replaced whole or not at all, and tests the helpers around it: reading
 * back, moving a file aside and clearing temporary files of writers that are gone. The tests work
 * in a TempFolder of their own, and many compare the list of names as well as the contents, so a
 * stray temporary file fails them just as wrong bytes do. Failures come from a real file size
 * limit, from a child process that crashes while writing, or from a scoped WriteFault. Two tables
 * cover links and targets that are not regular files, each taking a snapshot of the names before
 * the write and comparing it afterwards.
 */
#include "engine/services/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "crash_while_writing.h"
#include "temp_folder.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Stands for the save already on disk: a write that fails must leave exactly this text.
const std::string kOld = "{\"old\":true}";

/// Files may grow to `bytes` only while it lives: writes beyond fail as on a full disk (EFBIG),
/// also for root. The signal such a write raises is ignored meanwhile.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because SIGXFSZ by default kills the process.
    // Just the soft limit changes; the hard one stays, so the destructor may raise the soft limit
    // again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Goes back in the reverse order: the limit is lifted first, so no write can raise the signal
    // once the old handler is in place.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

TEST(WriteFileAtomically, WritesTheExactBytesAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    std::string error;
    // The length is passed because the literal holds a zero byte: a, zero, b and newline make 4
    // bytes, where a plain C string would end after the first.
    ASSERT_TRUE(WriteFileAtomically(path, std::string_view("a\0b\n", 4), &error)) << error;
    EXPECT_EQ(ReadText(path), std::string("a\0b\n", 4));
    // Empty content is a real write: the 4 bytes must give way to an empty file.
    ASSERT_TRUE(WriteFileAtomically(path, "", &error)) << error;
    EXPECT_EQ(ReadText(path), "");
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, ReplacesAnExistingFile) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    // Much longer than the new text, so old bytes left behind the new ones would show.
    WriteText(path, std::string(1000, 'x'));
    ASSERT_TRUE(WriteFileAtomically(path, "short", nullptr));
    EXPECT_EQ(ReadText(path), "short");
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, CreatesMissingFolders) {
    TempFolder folder;
    // Two levels are missing, so creating just the innermost folder would not be enough.
    const std::string path = folder / "a/b/save.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "x", &error)) << error;
    EXPECT_EQ(ReadText(path), "x");
}

TEST(WriteFileAtomically, FailsWhenTheFolderIsARegularFile) {
    TempFolder folder;
    WriteText(folder / "data", kOld);
    std::string error;
    // The parent of the path is a regular file, so the step that fails is making the folder, and
    // that file must keep its content.
    EXPECT_FALSE(WriteFileAtomically(folder / "data/save.dat", "new", &error));
    EXPECT_THAT(error, HasSubstr("cannot create the folder '" + (folder / "data") + "'"));
    EXPECT_EQ(ReadText(folder / "data"), kOld);
}

TEST(WriteFileAtomically, FailsWhenThePathIsAFolderAndRemovesItsTemporaryFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "save.dat");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "save.dat", "new", &error));
    EXPECT_EQ(error,
              "cannot replace '" + (folder / "save.dat") + "': it is a folder, not a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "save.dat"));
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, AFullDiskMidWriteKeepsTheOldContent) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteText(path, kOld);
    std::string error;
    // Declared outside the block so that the result is checked after the limit is gone. The limit
    // holds for the whole process, including any report file the test run writes.
    bool written = true;
    {
        FileSizeLimit limit(16);  // the first write stores 16 bytes, the next one fails
        written = WriteFileAtomically(path, std::string(300, 'n'), &error);
    }
    EXPECT_FALSE(written);
    // The expected text stops at ".tmp." because the rest of the name holds the writer's process
    // id, which differs from run to run.
    EXPECT_THAT(error, HasSubstr("cannot write '" + path + ".tmp."));
    EXPECT_THAT(error, HasSubstr("File too large"));
    EXPECT_EQ(ReadText(path), kOld);
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, ACrashMidWriteKeepsTheOldContent) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteText(path, kOld);
    int status = 0;
    CrashWhileWriting(path, &status);
    // Death by SIGXFSZ shows that the child was stopped by the size limit during a write. Unlike
    // in the test above, where the signal is ignored, the writer gets no chance to clean up.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(ReadText(path), kOld);
    // The crashed writer leaves its partial temporary file beside the save, never in it.
    const std::vector<std::string> names = folder.Names();
    // The names come sorted, and "save.dat" sorts before any longer name that begins with it, so
    // the temporary file is the second.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_THAT(names[1], HasSubstr("save.dat.tmp."));
    EXPECT_EQ(ReadText(folder / names[1]), std::string(16, 'n'));
}

// Every name under the folder, its subfolders' as "sub/name", sorted.
std::vector<std::string> AllNames(const TempFolder& folder) {
    std::vector<std::string> names;
    // By default the iterator lists a link to a folder without entering it. lexically_relative
    // works on the text of the paths alone, so a link appears under its own name and not as the
    // file it leads to.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        names.push_back(entry.path().lexically_relative(folder.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
}

// "@" in a link's text or a message stands for the test's folder.
std::string InFolder(std::string text, const TempFolder& folder) {
    // Text without an "@" comes back unchanged, so relative link texts can go through the same
    // call.
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
        text.replace(at, 1, folder.Path());
    return text;
}

struct LinkCase {
    // Also used as the name of the generated test, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, text; the first is written
    std::string target;                                      // the file they lead to
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

// The file a link leads to gets the new content; the links stay links, holding what they held.
TEST_P(LinkTest, WritingThroughALinkReplacesTheFileItLeadsTo) {
    const LinkCase& c = GetParam();
    TempFolder folder;
    fs::create_directory(folder / "store");
    // In the "ToAFileNotYetThere" case the target must be missing beforehand, so that the write
    // goes through a dangling link.
    if (c.target != "store/new.dat") WriteText(folder / c.target, kOld);
    // A symbolic link can be made before the thing it names exists, so the table may list a chain
    // from its outer end.
    for (const auto& [link, text] : c.links)
        fs::create_symlink(InFolder(text, folder), folder / link);
    const std::vector<std::string> before = AllNames(folder);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / c.links.front().first, "new", &error)) << error;
    EXPECT_EQ(ReadText(folder / c.target), "new");
    for (const auto& [link, text] : c.links) {
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
        // read_symlink gives the stored text, not the resolved path, so a relative link rewritten
        // as an absolute one would fail here.
        EXPECT_EQ(fs::read_symlink(folder / link).string(), InFolder(text, folder)) << link;
    }
    std::vector<std::string> expected = before;
    // Replacing a file adds no name. Just the dangling link's case gains one, the file that the
    // write creates.
    if (c.target == "store/new.dat") expected.push_back(c.target);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(AllNames(folder), expected);
}

// In "RelativeToEachLink", save.dat leads to store/hop.dat, whose text "real.dat" is read from
// store and gives store/real.dat. Read from the top folder, the same text would name a file that
// is not there.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkTest,
    ::testing::Values(LinkCase{"SameFolder", {{"save.dat", "real.dat"}}, "real.dat"},
                      LinkCase{"Absolute", {{"save.dat", "@/store/real.dat"}}, "store/real.dat"},
                      LinkCase{"ChainOfTwo",
                               {{"save.dat", "hop.dat"}, {"hop.dat", "store/real.dat"}},
                               "store/real.dat"},
                      // A link's text is read from the link's own folder.
                      LinkCase{"RelativeToEachLink",
                               {{"save.dat", "store/hop.dat"}, {"store/hop.dat", "real.dat"}},
                               "store/real.dat"},
                      LinkCase{
                          "ToAFileNotYetThere", {{"save.dat", "store/new.dat"}}, "store/new.dat"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

// The rename must stay within one file system: the temporary file is made beside the file the
// link leads to, never beside the link.
TEST(WriteFileAtomically, ThroughALinkTheTemporaryFileIsBesideTheFileItLeadsTo) {
    TempFolder folder;
    fs::create_directory(folder / "store");
    WriteText(folder / "store/real.dat", kOld);
    fs::create_symlink(folder / "store/real.dat", folder / "save.dat");
    int status = 0;
    // The child's process id is kept because it is part of the temporary file's name, checked at
    // the end.
    const pid_t child = CrashWhileWriting(folder / "save.dat", &status);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadText(folder / "save.dat"), kOld);
    const std::vector<std::string> names = AllNames(folder);
    // The link, the folder, the old file and the partial temporary file; sorting puts the
    // temporary one last because its name extends "store/real.dat".
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "save.dat");
    EXPECT_EQ(names[1], "store");
    EXPECT_EQ(names[2], "store/real.dat");
    EXPECT_THAT(names[3], ::testing::StartsWith("store/real.dat.tmp." + std::to_string(child)));
}

struct RefusedCase {
    // Names the generated test as well, so the same limits on its characters apply as for the link
    // cases.
    const char* name;
    std::function<void(const TempFolder&)> make;  // puts something at save.dat
    fs::file_type kind;                           // what save.dat is, before and after
    const char* error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Binding a Unix socket creates a file at the path, and closing the descriptor does not remove it,
// so a socket file without an owner stays behind for the test.
void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is an array of fixed size. The length must be strictly less, to leave room for the
    // terminating zero that strcpy writes.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Only a regular file is replaced: whatever else is at the path is left as it is, with no
// temporary file beside it, and the reason is one line.
TEST_P(RefusedTest, WhatIsNoRegularFileIsLeftAsItIs) {
    const RefusedCase& c = GetParam();
    TempFolder folder;
    c.make(folder);
    const std::vector<std::string> before = AllNames(folder);
    std::string error;
    // Opening a named pipe for writing normally waits for a reader, so a test that hangs here has
    // opened the path before looking at what it is.
    EXPECT_FALSE(WriteFileAtomically(folder / "save.dat", "new", &error));
    EXPECT_EQ(error, InFolder(c.error, folder));
    // symlink_status does not follow links, so in the link cases this checks that the link itself
    // is still there.
    EXPECT_EQ(fs::symlink_status(folder / "save.dat").type(), c.kind);
    EXPECT_EQ(AllNames(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTest,
    ::testing::Values(
        RefusedCase{
            "NamedPipe",
            [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f / "save.dat").c_str(), 0666), 0); },
            fs::file_type::fifo,
            "cannot replace '@/save.dat': it is a named pipe, not a regular file"},
        RefusedCase{"Socket", [](const TempFolder& f) { MakeSocket(f / "save.dat"); },
                    fs::file_type::socket,
                    "cannot replace '@/save.dat': it is a socket, not a regular file"},
        RefusedCase{"Folder",
                    [](const TempFolder& f) {
                        fs::create_directory(f / "save.dat");
                        // Gives the folder some content, so that the comparison of names also
                        // notices if anything inside it is lost.
                        WriteText(f / "save.dat/inside", kOld);
                    },
                    fs::file_type::directory,
                    "cannot replace '@/save.dat': it is a folder, not a regular file"},
        RefusedCase{"LinkToANamedPipe",
                    [](const TempFolder& f) {
                        fs::create_directory(f / "pipes");
                        ASSERT_EQ(::mkfifo((f / "pipes/p").c_str(), 0666), 0);
                        // The link's text is relative, yet the message is expected to name the
                        // pipe with the folder's path in front.
                        fs::create_symlink("pipes/p", f / "save.dat");
                    },
                    fs::file_type::symlink,
                    "cannot replace '@/save.dat': it links to '@/pipes/p', a named pipe, not a "
                    "regular file"},
        RefusedCase{"LinkToAFolder",
                    [](const TempFolder& f) {
                        fs::create_directory(f / "dir");
                        fs::create_symlink(f / "dir", f / "save.dat");
                    },
                    fs::file_type::symlink,
                    "cannot replace '@/save.dat': it links to '@/dir', a folder, not a regular "
                    "file"},
        RefusedCase{"LinkLoop",
                    [](const TempFolder& f) {
                        // The two links lead to each other, so there is no final file whose kind
                        // could be named, and the message carries the system's own reason.
                        fs::create_symlink("loop.dat", f / "save.dat");
                        fs::create_symlink("save.dat", f / "loop.dat");
                    },
                    fs::file_type::symlink,
                    "cannot replace '@/save.dat': Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(ReadWholeFile, ReadsEveryByte) {
    TempFolder folder;
    // Five bytes: x, zero, y, carriage return and line feed. They would show a read that stops at
    // a zero or converts line ends, and the 20,000 bytes that follow would show one that stops
    // early.
    const std::string bytes("x\0y\r\n", 5);
    WriteText(folder / "f", bytes + std::string(20000, 'z'));
    std::string text;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(folder / "f", &text, &error)) << error;
    EXPECT_EQ(text, bytes + std::string(20000, 'z'));
}

TEST(ReadWholeFile, NamesTheFileAndTheReason) {
    TempFolder folder;
    // A marker: it must survive the three failed reads below, so the output is written only on
    // success.
    std::string text = "untouched";
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder / "missing", &text, &error));
    EXPECT_EQ(error, "cannot open '" + (folder / "missing") + "': No such file or directory");
    std::filesystem::create_directory(folder / "dir");
    // A folder can be opened for reading on POSIX systems, so the message speaks of reading and
    // not of opening.
    EXPECT_FALSE(ReadWholeFile(folder / "dir", &text, &error));
    EXPECT_EQ(error, "cannot read '" + (folder / "dir") + "': it is a folder");
    WriteText(folder / "big", std::string(11, 'b'));
    // The last argument is the largest size accepted, inclusive: 11 bytes fail against 10 and pass
    // against 11 at the end of the test.
    EXPECT_FALSE(ReadWholeFile(folder / "big", &text, &error, 10));
    EXPECT_EQ(error, "cannot read '" + (folder / "big") + "': larger than 10 bytes");
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(ReadWholeFile(folder / "big", &text, &error, 11));
}

TEST(MoveAside, NumbersTheNameInsteadOfReplacing) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    std::string error;
    // Each round writes the save anew and finds one more name taken: "first" gets the plain
    // suffix, "second" gets .1 and "third" gets .2. The oldest copy thus keeps the plain name.
    for (const char* content : {"first", "second", "third"}) {
        WriteText(path, content);
        ASSERT_TRUE(MoveAside(path, ".corrupt", &error)) << error;
    }
    EXPECT_THAT(folder.Names(),
                ElementsAre("save.dat.corrupt", "save.dat.corrupt.1", "save.dat.corrupt.2"));
    EXPECT_EQ(ReadText(path + ".corrupt"), "first");
    EXPECT_EQ(ReadText(path + ".corrupt.2"), "third");
}

TEST(MoveAside, ReturnsTheNewNameOrTheReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "save.dat");
    // A folder can be moved aside too, and the error pointer may be null.
    EXPECT_EQ(MoveAside(folder / "save.dat", ".corrupt", nullptr), folder / "save.dat.corrupt");
    std::string error;
    // The first call moved the source away, so this rename fails. The plain suffix is already
    // taken by that first move, which is why the message names .corrupt.1.
    EXPECT_EQ(MoveAside(folder / "save.dat", ".corrupt", &error), std::nullopt);
    EXPECT_EQ(error, "cannot rename '" + (folder / "save.dat") + "' to '" +
                         (folder / "save.dat.corrupt.1") + "': No such file or directory");
}

TEST(WriteFault, FailsTheWriteAsAFullDiskWouldAndEndsWithItsScope) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteText(path, kOld);
    std::string error;
    {
        // Room for 5 bytes: "new content" has 11 and fails, while "fits!" has exactly 5 and
        // passes. The failed attempt must not have used up the allowance for the next one.
        const WriteFault full(5);
        EXPECT_FALSE(WriteFileAtomically(path, "new content", &error));
        EXPECT_THAT(error, HasSubstr("cannot write '" + path + ".tmp."));
        EXPECT_THAT(error, HasSubstr("': No space left on device"));
        EXPECT_TRUE(WriteFileAtomically(path, "fits!", &error)) << error;  // 5 bytes fit
        EXPECT_EQ(ReadText(path), "fits!");
        {
            // The inner fault takes the place of the outer one while it lives: a single byte
            // already fails, and with the given error instead of the default for a full disk.
            const WriteFault io(0, EIO);
            EXPECT_FALSE(WriteFileAtomically(path, "x", &error));
            EXPECT_THAT(error, HasSubstr("Input/output error"));
        }
        EXPECT_FALSE(WriteFileAtomically(path, "new content", &error));  // the outer one again
    }
    EXPECT_TRUE(WriteFileAtomically(path, "new content", &error)) << error;
    EXPECT_EQ(ReadText(path), "new content");
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteWatch, HearsEachReplacedFileWhileItLivesAndNoFailedOne) {
    TempFolder folder;
    const std::string save = folder / "save.dat";
    const std::string records = folder / "sub/records.json";
    std::vector<std::string> outer, inner;
    std::string error;
    {
        const WriteWatch watch([&outer](const std::string& path) { outer.push_back(path); });
        ASSERT_TRUE(WriteFileAtomically(save, kOld, &error)) << error;
        {
            // While it lives, the nested watch hears replacements in place of the outer one, not
            // in addition to it.
            const WriteWatch nested([&inner](const std::string& path) { inner.push_back(path); });
            ASSERT_TRUE(WriteFileAtomically(records, "{}", &error)) << error;
            // Makes the next write fail while the nested watch is listening; the path must appear
            // in neither list on its account.
            const WriteFault full(0);
            EXPECT_FALSE(WriteFileAtomically(save, "new content", &error));
        }
        ASSERT_TRUE(WriteFileAtomically(save, "new content", &error)) << error;
    }
    ASSERT_TRUE(WriteFileAtomically(save, "after", &error)) << error;
    // Two entries for four attempts on the save: the first write and the one after the inner
    // block. The failed one is not reported, and the last one comes after the watch has ended.
    EXPECT_THAT(outer, ElementsAre(save, save));
    EXPECT_THAT(inner, ElementsAre(records));
}

/// The process id of a child that has come and gone.
pid_t DeadProcessId() {
    const pid_t child = fork();
    // _exit skips exit handlers and does not flush the stdio buffers copied from the parent, so
    // pending test output is not printed twice.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing. Only after this call is the writer really gone.
    waitpid(child, nullptr, 0);
    return child;
}

// A leftover is named after the path, then ".tmp.", a process id, a dot and a number. Of the names
// kept, "x", the id without a number and "7.2.1" do not fit that form, while other.dat belongs to
// a different file.
TEST(RemoveLeftoverTemporaryFiles, RemovesThoseOfGoneWritersAndOfThisProcessOnly) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    const std::string dead = std::to_string(DeadProcessId());
    const std::string self = std::to_string(getpid());
    // Process 1 is always running, so its writer may still be busy with its file.
    const std::vector<std::string> kept = {"save.dat",
                                           "save.dat.tmp.1.4",
                                           "save.dat.tmp.x",
                                           "save.dat.tmp." + dead,
                                           "save.dat.tmp.7.2.1",
                                           "save.dat.corrupt",
                                           "other.dat.tmp." + dead + ".1"};
    // The number may have several digits, as .12 shows. The file under this process's own id is
    // expected to go as well, although the process is running.
    const std::vector<std::string> removed = {"save.dat.tmp." + dead + ".1",
                                              "save.dat.tmp." + dead + ".12",
                                              "save.dat.tmp." + self + ".3"};
    for (const std::string& name : kept) WriteText(folder / name, "kept");
    for (const std::string& name : removed) WriteText(folder / name, "{\"gamePro");
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(path), 3);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Names(), expected);
}

TEST(RemoveLeftoverTemporaryFiles, AMissingFolderRemovesNothing) {
    TempFolder folder;
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder / "none/save.dat"), 0);
    WriteText(folder / "file", "x");
    // Here the parent exists but is a regular file; that too counts as nothing to remove.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder / "file/save.dat"), 0);
}

// A folder of replays: any name may have been written there, and each writer killed mid-write
// left a temporary file; only those of writers no longer running go.
TEST(RemoveLeftoverTemporaryFilesIn, RemovesEveryNamesLeftoversOfGoneWritersOnly) {
    TempFolder folder;
    const std::string dead = std::to_string(DeadProcessId());
    const std::string self = std::to_string(getpid());
    // Kept for different reasons: process 1 is running, ".tmp." with nothing in front names no
    // file, race3's leftover lacks the final number, the one in "old" lies in a subfolder, and the
    // last name fits the form but is a folder.
    const std::vector<std::string> kept = {"last.rlr",
                                           "race1-best.rlr",
                                           "race2-best.rlr.tmp.1.4",
                                           ".tmp." + dead + ".1",
                                           "race3-best.rlr.tmp." + dead,
                                           "notes.txt",
                                           "old",
                                           "old/last.rlr.tmp." + dead + ".1",
                                           "dir.tmp." + dead + ".2"};
    const std::vector<std::string> removed = {
        "last.rlr.tmp." + dead + ".1", "race1-best.rlr.tmp." + dead + ".3",
        "race12-best.rlr.tmp." + self + ".9", "a.tmp.b.tmp." + dead + ".1"};
    // Both folders must exist before the loop below: one name lies inside "old", and the loop
    // skips names already present, so these two stay folders instead of being written as files.
    fs::create_directory(folder / "old");
    fs::create_directory(folder / ("dir.tmp." + dead + ".2"));
    for (const std::string& name : kept)
        if (!fs::exists(folder / name)) WriteText(folder / name, "kept");
    for (const std::string& name : removed) WriteText(folder / name, "RLR");
    EXPECT_EQ(RemoveLeftoverTemporaryFilesIn(folder.Path()), 4);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    // AllNames looks into subfolders, which is needed to see that the file inside "old" was left
    // alone.
    EXPECT_EQ(AllNames(folder), expected);
    EXPECT_EQ(RemoveLeftoverTemporaryFilesIn(folder / "none"), 0);
}

// A name holding ".tmp." itself is matched whole: the leftovers of "a.tmp.b" are not those of "a".
TEST(RemoveLeftoverTemporaryFiles, MatchesTheWholeNameOfThePath) {
    TempFolder folder;
    const std::string dead = std::to_string(DeadProcessId());
    WriteText(folder / ("a.tmp.b.tmp." + dead + ".1"), "x");
    WriteText(folder / ("a.tmp." + dead + ".1"), "x");
    // Only the first file begins with "a.tmp.b.tmp."; the other has the process id straight after
    // "a.tmp." and must wait for the call made for "a".
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder / "a.tmp.b"), 1);
    EXPECT_THAT(folder.Names(), ElementsAre("a.tmp." + dead + ".1"));
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder / "a"), 1);
    EXPECT_THAT(folder.Names(), IsEmpty());
}

}  // namespace
}  // namespace engine::testing
