/*
 * Checks how log lines are filtered and delivered: the threshold of standard error, sinks that
 * hear every level, a capture that silences standard error, and a backlog written into a file
 * opened later. The log is process-wide, so what a test changes has to be undone: the threshold
 * goes back in a fixture destructor, and the listener unregisters when it goes out of scope.
 * Output to standard error is checked by placing the logging calls between gtest's CaptureStderr
 * and GetCapturedStderr.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "engine/core/log_file.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Hears every line without turning standard error off, as a log file does.
class Listener : public LogSink {
public:
    // Registers by address, so a listener hears lines only between its construction and
    // destruction and has to stay in one place while it lives.
    Listener() { Log::AddSink(this); }
    ~Listener() override { Log::RemoveSink(this); }
    void Write(LogLevel level, std::string_view text) override {
        // The text comes in as a view; copying it into a string keeps the line valid after the
        // logging call has returned.
        lines.push_back({level, std::string(text)});
    }
    std::vector<LogCapture::Line> lines;
};

// Sets the level shown on standard error for one test and puts the old one back.
class StderrLevelTest : public ::testing::Test {
protected:
    // Read before the test body runs, so previous_ holds the level from before the test's own
    // changes.
    StderrLevelTest() : previous_(Log::StderrLevel()) {}
    ~StderrLevelTest() override { Log::SetStderrLevel(previous_); }

    // What standard error shows of one line of each level.
    static std::string Shown(LogLevel threshold) {
        // The threshold stays changed on return; the fixture's destructor undoes it when the test
        // ends.
        Log::SetStderrLevel(threshold);
        ::testing::internal::CaptureStderr();
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        return ::testing::internal::GetCapturedStderr();
    }

private:
    LogLevel previous_;
};

TEST_F(StderrLevelTest, StandardErrorShowsTheThresholdAndAboveWhileSinksHearEveryLine) {
    struct Case {
        LogLevel threshold;
        const char* shown;
    };
    for (const Case& c :
         {Case{LogLevel::Debug, "debug: d\ninfo: i\nwarning: w\nerror: e\n"},
          Case{LogLevel::Info, "info: i\nwarning: w\nerror: e\n"},
          Case{LogLevel::Warning, "warning: w\nerror: e\n"}, Case{LogLevel::Error, "error: e\n"}}) {
        // A new listener for each threshold, registered before Shown logs, so its list holds just
        // the four lines of this round.
        Listener listener;
        EXPECT_EQ(Shown(c.threshold), c.shown) << LogLevelName(c.threshold);
        EXPECT_THAT(listener.lines, ElementsAre(LogCapture::Line{LogLevel::Debug, "d"},
                                                LogCapture::Line{LogLevel::Info, "i"},
                                                LogCapture::Line{LogLevel::Warning, "w"},
                                                LogCapture::Line{LogLevel::Error, "e"}))
            << LogLevelName(c.threshold);
    }
}

TEST_F(StderrLevelTest, DebugLinesStayOffStandardErrorUnlessAskedFor) {
    // This holds only if no earlier test in the process left another level behind, which is why
    // the fixture puts the old one back.
    EXPECT_EQ(Log::StderrLevel(), LogLevel::Info);
    ::testing::internal::CaptureStderr();
    Log::Debug("chatter");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(StderrLevelTest, ACaptureRecordsEveryLevelWhateverTheThreshold) {
    Log::SetStderrLevel(LogLevel::Error);
    // While a capture lives, standard error gets nothing, not even the error line that this
    // threshold would let through.
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    Log::Debug("one");
    Log::Info("two");
    Log::Error("three");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(capture.Lines(), ElementsAre(LogCapture::Line{LogLevel::Debug, "one"},
                                             LogCapture::Line{LogLevel::Info, "two"},
                                             LogCapture::Line{LogLevel::Error, "three"}));
}

TEST(LogLevelNameTest, EveryLevelReadsBackFromItsNameAndNothingElseIsALevel) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_EQ(ParseLogLevel(LogLevelName(level)), level) << LogLevelName(level);
    // Parsing is exact: a capital letter, a short form or a trailing space gives nullopt, not the
    // nearest level.
    for (const char* text : {"", "Debug", "WARNING", "warn", "err", "info "})
        EXPECT_EQ(ParseLogLevel(text), std::nullopt) << '"' << text << '"';
}

class LogBacklogTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side from sharing a file, and removing
    // the path first stops a leftover file from adding lines.
    LogBacklogTest()
        : path_(std::filesystem::temp_directory_path() /
                ("redline_log_backlog_" + std::to_string(::getpid()) + ".log")) {
        std::filesystem::remove(path_);
    }
    ~LogBacklogTest() override { std::filesystem::remove(path_); }

    // If the file is missing the result is an empty string, so the test fails on the comparison
    // with both texts shown.
    std::string Read() const {
        std::ifstream in(path_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path_;
    // Keeps the lines logged here off standard error; other sinks, such as the file, still hear
    // them.
    LogCapture quiet_;
};

TEST_F(LogBacklogTest, AFileOpenedLateStartsWithTheLinesBeforeItEachOnce) {
    auto backlog = std::make_unique<LogBacklog>();
    Log::Debug("starting");
    Log::Warning("no sound");
    {
        LogFile file(path_.string(), *backlog);
        // Ending the backlog while the file is open shows that the file needs it only during
        // construction. The next line then reaches the file directly, and once.
        backlog.reset();
        Log::Info("running");
    }
    // Logged after the file has gone out of scope, so it must be missing from the text read back.
    Log::Info("after the file closed");
    EXPECT_EQ(Read(), "debug: starting\nwarning: no sound\ninfo: running\n");
}

TEST_F(LogBacklogTest, AFileThatCannotBeOpenedNamesItsPath) {
    const LogBacklog backlog;
    try {
        // The folder does not exist, so the constructor has to throw; FAIL is reached only if it
        // returns.
        LogFile file("/nonexistent/folder/redline.log", backlog);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"/nonexistent/folder/redline.log\""));
    }
}

}  // namespace
}  // namespace engine
