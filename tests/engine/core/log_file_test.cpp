/*
 * Runs LogFile against real files in a temporary folder that each test gets for itself. A test
 * seeds the folder, opens a LogFile in an inner scope, logs through the global Log, and compares
 * the bytes on disk or the lines other sinks saw once that scope has closed. Between them the
 * tests cover moving a large file aside, the heading and backlog written at opening, and a device
 * that refuses writes. A failure has to be reported once and must not cost the other sinks a line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/log_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class LogFileTest : public ::testing::Test {
protected:
    // The process id and test name keep tests running at the same time out of each other's folder.
    // A folder left under the same name by an earlier process is emptied first.
    LogFileTest()
        : folder_(fs::temp_directory_path() /
                  ("redline_log_file_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~LogFileTest() override { fs::remove_all(folder_); }

    std::string Path(const std::string& name = "redline.log") const {
        return (folder_ / name).string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& bytes) {
        // Replaces whatever the file held. The temporary stream closes at the end of the
        // statement, so the bytes are in the file before a LogFile opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path folder_;
};

// A run appends; a file grown past the bound is moved aside once, in place of an older one.
TEST_F(LogFileTest, AFileLargerThanTheBoundAtOpeningIsMovedAsideInPlaceOfTheOlderOne) {
    struct Case {
        std::uintmax_t size;
        bool moved;
    };
    // The bound itself still counts as small enough: a file of exactly kRotateBytes is appended
    // to, and one byte more moves it.
    for (const Case& c : {Case{0, false}, Case{LogFile::kRotateBytes, false},
                          Case{LogFile::kRotateBytes + 1, true}}) {
        const std::string earlier(c.size, 'e');
        Write(Path(), earlier);
        Write(Path("redline.log.1"), "older run\n");
        {
            const LogCapture quiet;
            const LogFile file(Path());
            Log::Info("this run");
        }
        EXPECT_EQ(Read(Path()), (c.moved ? "" : earlier) + "info: this run\n") << c.size;
        EXPECT_EQ(Read(Path("redline.log.1")), c.moved ? earlier : "older run\n") << c.size;
        // One older file is kept at most: the previous redline.log.1 is replaced, not shifted on
        // to a further number.
        EXPECT_FALSE(fs::exists(Path("redline.log.2"))) << c.size;
    }
}

TEST_F(LogFileTest, AFileThatCannotBeMovedAsideIsToldOnceAndAppendedTo) {
    const std::string earlier(LogFile::kRotateBytes + 1, 'e');
    Write(Path(), earlier);
    // A directory with something in it occupies the target name, so the log file cannot be renamed
    // over it.
    fs::create_directories(Path("redline.log.1/kept"));
    const LogCapture log;
    {
        const LogFile file(Path());
        Log::Info("this run");
    }
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    // Only the two ends of the message are compared, because the system's own reason stands
    // between them.
    EXPECT_THAT(log.Texts(LogLevel::Warning)[0],
                ::testing::StartsWith("cannot move log file \"" + Path() + "\" aside to \"" +
                                      Path("redline.log.1") + "\": "));
    EXPECT_THAT(log.Texts(LogLevel::Warning)[0], ::testing::EndsWith("; appending to it"));
    EXPECT_EQ(Read(Path()), earlier + "info: this run\n");
    EXPECT_TRUE(fs::is_directory(Path("redline.log.1/kept")));
}

// The heading tells the runs apart in a file appended run after run; only the file holds it.
TEST_F(LogFileTest, EachRunStartsWithItsHeadingBeforeTheBacklog) {
    const LogCapture log;
    for (const char* run : {"one", "two"}) {
        // Held by pointer so that it can end before the file does. It must exist before the
        // "before" line is logged, since that line reaches the file only through it.
        auto backlog = std::make_unique<LogBacklog>();
        Log::Debug(std::string("before ") + run);
        const LogFile file(Path(), *backlog, std::string("run ") + run);
        backlog.reset();
        Log::Info(std::string("during ") + run);
    }
    EXPECT_EQ(Read(Path()),
              "info: run one\ndebug: before one\ninfo: during one\n"
              "info: run two\ndebug: before two\ninfo: during two\n");
    EXPECT_THAT(log.Lines(), ElementsAre(LogCapture::Line{LogLevel::Debug, "before one"},
                                         LogCapture::Line{LogLevel::Info, "during one"},
                                         LogCapture::Line{LogLevel::Debug, "before two"},
                                         LogCapture::Line{LogLevel::Info, "during two"}));
}

// Standard error as a run shows it: the failure once, among the lines, and the run goes on.
TEST_F(LogFileTest, AFileThatCannotBeWrittenIsToldOnceOnStandardError) {
    // On Linux this device opens normally and fails each write for lack of space, so the failure
    // appears at writing, not at opening.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string told =
        "warning: cannot write log file \"/dev/full\": No space left on device; lines may be "
        "missing from it\n";
    struct Case {
        const char* heading;
        std::string shown;
    };
    // Without a heading the first failing write is line "one", so the warning follows it. With a
    // heading the constructor's own write fails, so the warning precedes every line.
    for (const Case& c : {Case{"", "info: one\n" + told + "info: two\nerror: three\n"},
                          Case{"run", told + "info: one\ninfo: two\nerror: three\n"}}) {
        ::testing::internal::CaptureStderr();
        {
            const LogFile file("/dev/full", c.heading);
            Log::Info("one");
            Log::Info("two");
            Log::Error("three");
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown) << '"' << c.heading << '"';
    }
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenLeavesTheOtherSinksEveryLine) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const LogCapture log;
    {
        const LogFile file(Path());
        const LogFile full("/dev/full");
        Log::Info("one");
        Log::Info("two");
    }
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"one", "two"}));
    // Both lines fail to reach the full device, yet one warning is logged.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(Read(Path()),
              "info: one\nwarning: cannot write log file \"/dev/full\": No space left on device; "
              "lines may be missing from it\ninfo: two\n");
}

}  // namespace
}  // namespace engine
