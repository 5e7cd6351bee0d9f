#include <gtest/gtest.h>

#include <sstream>

#include "game/sim/drive_script.h"

namespace game {
namespace {

using Kind = DriveAction::Kind;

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

struct BadLine {
    const char* text;
    const char* message;
};

class DriveScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(DriveScriptErrorTest, NamesTheFileAndLine) {
    std::istringstream in(std::string("1 press throttle\n") + GetParam().text + "\n");
    try {
        ParseDriveScript(in, "s.txt");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriveScriptErrorTest,
    ::testing::Values(
        BadLine{"soon press throttle",
                "s.txt:2: \"soon\" is not a time in seconds (a number, 0 or more)"},
        BadLine{"-1 press throttle", "s.txt:2: \"-1\" is not a time in seconds (a number, 0 or more)"},
        BadLine{"2 press upshift",
                "s.txt:2: expected \"press throttle\", \"release throttle\" or \"tap upshift\""},
        BadLine{"2 tap", "s.txt:2: expected \"press throttle\", \"release throttle\" or \"tap upshift\""},
        BadLine{"2 tap upshift twice", "s.txt:2: unexpected \"twice\" after the button"}));

TEST(DriveScriptTest, AnUnreadableFileIsNamed) {
    EXPECT_THROW(ReadDriveScript("/nonexistent/script.txt"), std::invalid_argument);
}

}  // namespace
}  // namespace game
