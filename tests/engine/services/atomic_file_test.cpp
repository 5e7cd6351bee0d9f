/*
 * Checks writing, reading and moving files against real files in a temporary folder. The rule
 * behind the write tests is that the target holds either the old bytes or the new ones in full, as
 * the new content goes to a '.tmp.' file beside it that then takes its place. Failures are brought
 * about in three ways: a size limit on the process, a forked child killed in mid-write, and
 * WriteFault, which lasts for its scope.
 */
#include "engine/services/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kOld = "{\"old\":true}";

/// Files may grow to `bytes` only while it lives: writes beyond fail as on a full disk (EFBIG),
/// also for root. The signal such a write raises is ignored meanwhile.
class FileSizeLimit {
public:
    // Only the soft limit is lowered, since the copy keeps the hard one; that lets the destructor
    // raise it again without special rights. The limit covers every file the process writes, not
    // just the one under test.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default this signal ends the process; once it is ignored, the write returns an error
        // instead. It has to be ignored before the limit takes effect.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes first, so that the old signal handling is never back while writes can
        // still hit the limit.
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
    // The explicit length keeps the null byte: built from the bare literal, the view would end
    // after 'a'.
    ASSERT_TRUE(WriteFileAtomically(path, std::string_view("a\0b\n", 4), &error)) << error;
    EXPECT_EQ(ReadText(path), std::string("a\0b\n", 4));
    ASSERT_TRUE(WriteFileAtomically(path, "", &error)) << error;
    EXPECT_EQ(ReadText(path), "");
    // ReadText also returns an empty string for a missing file, so this listing is what proves
    // that the empty save exists.
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, ReplacesAnExistingFile) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteText(path, std::string(1000, 'x'));
    ASSERT_TRUE(WriteFileAtomically(path, "short", nullptr));
    EXPECT_EQ(ReadText(path), "short");
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, CreatesMissingFolders) {
    TempFolder folder;
    const std::string path = folder / "a/b/save.dat";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "x", &error)) << error;
    EXPECT_EQ(ReadText(path), "x");
}

TEST(WriteFileAtomically, FailsWhenTheFolderIsARegularFile) {
    TempFolder folder;
    WriteText(folder / "data", kOld);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "data/save.dat", "new", &error));
    EXPECT_THAT(error, HasSubstr("cannot create the folder '" + (folder / "data") + "'"));
    EXPECT_EQ(ReadText(folder / "data"), kOld);
}

TEST(WriteFileAtomically, FailsWhenThePathIsAFolderAndRemovesItsTemporaryFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "save.dat");
    std::string error;
    // The name is taken by a folder, which a file cannot replace, so the failure comes at the last
    // step, when the temporary file is already written and has to be cleaned up.
    EXPECT_FALSE(WriteFileAtomically(folder / "save.dat", "new", &error));
    EXPECT_EQ(error, "cannot replace '" + (folder / "save.dat") + "': Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "save.dat"));
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, AFullDiskMidWriteKeepsTheOldContent) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteText(path, kOld);
    std::string error;
    bool written = true;
    {
        FileSizeLimit limit(16);  // the first write stores 16 bytes, the next one fails
        written = WriteFileAtomically(path, std::string(300, 'n'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_THAT(error, HasSubstr("cannot write '" + path + ".tmp."));
    EXPECT_THAT(error, HasSubstr("File too large"));
    EXPECT_EQ(ReadText(path), kOld);
    EXPECT_THAT(folder.Names(), ElementsAre("save.dat"));
}

TEST(WriteFileAtomically, ACrashMidWriteKeepsTheOldContent) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteText(path, kOld);
    // The writer runs in a child process because the signal is meant to kill it; the parent lives
    // on to inspect the folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel kills the writer when the file passes 16 bytes: a crash in the middle.
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // A child inherits ignored signals, so the default action is set again explicitly;
        // otherwise the write could merely fail and the child would exit normally.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileAtomically(path, std::string(300, 'n'), nullptr);
        // Reached only if the kill did not happen; the parent then sees a normal exit and the
        // WIFSIGNALED check fails. _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(ReadText(path), kOld);
    // The crashed writer leaves its partial temporary file beside the save, never in it.
    const std::vector<std::string> names = folder.Names();
    // The names are sorted and 'save.dat' is a prefix of the temporary name, so the save is at
    // index 0 and the leftover at 1.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_THAT(names[1], HasSubstr("save.dat.tmp."));
    EXPECT_EQ(ReadText(folder / names[1]), std::string(16, 'n'));
}

TEST(ReadWholeFile, ReadsEveryByte) {
    TempFolder folder;
    const std::string bytes("x\0y\r\n", 5);
    WriteText(folder / "f", bytes + std::string(20000, 'z'));
    std::string text;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(folder / "f", &text, &error)) << error;
    EXPECT_EQ(text, bytes + std::string(20000, 'z'));
}

TEST(ReadWholeFile, NamesTheFileAndTheReason) {
    TempFolder folder;
    std::string text = "untouched";
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder / "missing", &text, &error));
    EXPECT_EQ(error, "cannot open '" + (folder / "missing") + "': No such file or directory");
    std::filesystem::create_directory(folder / "dir");
    EXPECT_FALSE(ReadWholeFile(folder / "dir", &text, &error));
    EXPECT_EQ(error, "cannot read '" + (folder / "dir") + "': it is a folder");
    WriteText(folder / "big", std::string(11, 'b'));
    // The limit is inclusive: 11 bytes are refused at 10 and accepted at 11.
    EXPECT_FALSE(ReadWholeFile(folder / "big", &text, &error, 10));
    EXPECT_EQ(error, "cannot read '" + (folder / "big") + "': larger than 10 bytes");
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(ReadWholeFile(folder / "big", &text, &error, 11));
}

TEST(MoveAside, NumbersTheNameInsteadOfReplacing) {
    TempFolder folder;
    const std::string path = folder / "save.dat";
    std::string error;
    // Each round has to write the file anew because the move took it away. The third finds
    // '.corrupt' and '.corrupt.1' in use and so gets '.corrupt.2'.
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
    EXPECT_EQ(MoveAside(folder / "save.dat", ".corrupt", nullptr), folder / "save.dat.corrupt");
    std::string error;
    // The first move took the folder away, so there is nothing left to rename; '.corrupt' is now
    // in use by it, which is why the message names '.corrupt.1'.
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
        // Allows 5 bytes to a write: the 11 of 'new content' overrun it, while 'fits!' uses
        // exactly 5 and passes even after the failed attempt.
        const WriteFault full(5);
        EXPECT_FALSE(WriteFileAtomically(path, "new content", &error));
        EXPECT_THAT(error, HasSubstr("cannot write '" + path + ".tmp."));
        EXPECT_THAT(error, HasSubstr("': No space left on device"));
        EXPECT_TRUE(WriteFileAtomically(path, "fits!", &error)) << error;  // 5 bytes fit
        EXPECT_EQ(ReadText(path), "fits!");
        {
            // The innermost fault decides: this one allows no bytes and gives its own error code
            // in place of the outer one's full disk.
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
            const WriteWatch nested([&inner](const std::string& path) { inner.push_back(path); });
            ASSERT_TRUE(WriteFileAtomically(records, "{}", &error)) << error;
            const WriteFault full(0);
            EXPECT_FALSE(WriteFileAtomically(save, "new content", &error));
        }
        ASSERT_TRUE(WriteFileAtomically(save, "new content", &error)) << error;
    }
    ASSERT_TRUE(WriteFileAtomically(save, "after", &error)) << error;
    // While the nested watch lives, the outer one hears nothing: 'records' went to the inner list
    // alone, and the write after both scopes went to neither.
    EXPECT_THAT(outer, ElementsAre(save, save));
    EXPECT_THAT(inner, ElementsAre(records));
}

/// The process id of a child that has come and gone.
pid_t DeadProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child stays a zombie whose process id is still taken.
    waitpid(child, nullptr, 0);
    return child;
}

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
    // A leftover's name is the save's own name, '.tmp.', a process id and a number. Apart from the
    // one of running process 1, the kept names miss that pattern: no number, a letter, one part
    // too many, or another file's name.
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
    // A regular file in the folder's place gives the same result as a missing folder: nothing is
    // removed.
    WriteText(folder / "file", "x");
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder / "file/save.dat"), 0);
}

}  // namespace
}  // namespace engine::testing
