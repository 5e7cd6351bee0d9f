/*
 * Feeds short driving scripts to ParseDriveScript and compares the resulting actions, or the text
 * of the std::invalid_argument that a bad line throws. Scripts come from string streams, and the
 * name "s.txt" serves only for messages. One last test goes through ReadDriveScript with a path
 * that does not exist.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/sim/drive_script.h"
#include "tests/param_name.h"

namespace game {
namespace {

using Kind = DriveAction::Kind;

// The script gives 4.0 before 3.25, so the expected order can come only from sorting by time. The
// comment and the empty line must leave no action behind.
TEST(DriveScriptTest, ReadsActionsInTimeOrderSkippingCommentsAndBlanks) {
    std::istringstream in(
        "# launch\n"
        "0.5 press throttle\n"
        "\n"
        "2.1 release throttle\n"
        "4.0 tap upshift\n"
        "3.25 tap upshift\n");
    const auto actions = ParseDriveScript(in, "s.txt");
    EXPECT_EQ(actions, (std::vector<DriveAction>{{0.5, Kind::PressThrottle},
                                                 {2.1, Kind::ReleaseThrottle},
                                                 {3.25, Kind::TapUpshift},
                                                 {4.0, Kind::TapUpshift}}));
}

// A sim script may name the buttons as an input script of the whole game does.
TEST(DriveScriptTest, TheButtonsAlsoGoByTheirInterfaceObjectNames) {
    // Both spellings must give the same kind, so the code that uses the actions need not know
    // which was written.
    struct Case {
        const char* line;
        Kind kind;
    };
    for (const Case& c :
         {Case{"1 press ThrottleButton", Kind::PressThrottle},
          Case{"1 release ThrottleButton", Kind::ReleaseThrottle},
          Case{"1 tap UpshiftButton", Kind::TapUpshift},
          Case{"1 press throttle", Kind::PressThrottle}, Case{"1 tap upshift", Kind::TapUpshift}}) {
        std::istringstream in(c.line);
        EXPECT_EQ(ParseDriveScript(in, "s.txt"), (std::vector<DriveAction>{{1.0, c.kind}}))
            << c.line;
    }
    // Each of these pairs a known word with one that does not fit: the throttle cannot be tapped,
    // the upshift cannot be pressed, case matters, and a different object is no button here.
    for (const char* line : {"1 tap ThrottleButton", "1 press UpshiftButton",
                             "1 press throttlebutton", "1 press StageCarousel"}) {
        std::istringstream in(line);
        EXPECT_THROW(ParseDriveScript(in, "s.txt"), std::invalid_argument) << line;
    }
}

// A faulty line and the full message it must cause.
struct BadLine {
    const char* text;
    const char* message;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.text;
}

// Carries the parameter type alone; the stream is built in the test.
class DriveScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(DriveScriptErrorTest, NamesTheFileAndLine) {
    std::istringstream in(std::string("1 press throttle\n") + GetParam().text + "\n");
    try {
        ParseDriveScript(in, "s.txt");
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriveScriptErrorTest,
    ::testing::Values(
        BadLine{"soon press throttle",
                "s.txt:2: \"soon\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"-1 press throttle",
                "s.txt:2: \"-1\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"2 press upshift",
                "s.txt:2: expected \"press throttle\", \"release throttle\" or \"tap upshift\""},
        BadLine{"2 tap",
                "s.txt:2: expected \"press throttle\", \"release throttle\" or \"tap upshift\""},
        BadLine{"2 tap upshift twice", "s.txt:2: unexpected \"twice\" after the button"},
        BadLine{"1e12 tap upshift",
                "s.txt:2: \"1e12\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"2 tap upshift \x07", "s.txt:2: unexpected \"\\u0007\" after the button"}),
    redline_testing::PrintedName{});

// A file that cannot be read throws the same type as a faulty line, so a caller can handle both in
// one place.
TEST(DriveScriptTest, AnUnreadableFileIsNamed) {
    EXPECT_THROW(ReadDriveScript("/nonexistent/script.txt"), std::invalid_argument);
}

}  // namespace
}  // namespace game
