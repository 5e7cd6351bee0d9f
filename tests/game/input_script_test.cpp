/*
 * Feeds short scripts to ParseInputScript through in-memory streams and checks both outcomes: a
 * vector of actions sorted by time, or a std::invalid_argument whose text is compared in full. The
 * errors are a table of one bad line and its message per row, run through one parameterized test.
 * The last test goes through ReadInputScript instead, where the path itself is the bad input.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/play/input_script.h"
#include "tests/param_name.h"

namespace game {
namespace {

using Kind = InputAction::Kind;

TEST(InputScriptTest, ReadsTheFourActionsInTimeOrder) {
    std::istringstream in(
        "# the menu\n"
        "1.5 tap RaceButton1\n"
        "\n"
        "0.25 drag StageStrip -300 0 0.4\n"
        "9 press ThrottleButton\n"
        "9.5   release   ThrottleButton\n"
        "1.5 tap StageStrip\n");
    const auto actions = ParseInputScript(in, "in.txt");
    // Seven lines give five actions: the comment and the blank line yield none. The assertion
    // stops the test on a mismatch, as the indexing below would run past a shorter vector.
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].kind, Kind::Drag);
    EXPECT_EQ(actions[0].target, "StageStrip");
    EXPECT_FLOAT_EQ(actions[0].delta.x, -300.0f);
    EXPECT_FLOAT_EQ(actions[0].delta.y, 0.0f);
    EXPECT_DOUBLE_EQ(actions[0].duration, 0.4);
    EXPECT_EQ(actions[0].line, 4);
    // Equal times keep the order they were written in.
    EXPECT_EQ(actions[1].target, "RaceButton1");
    EXPECT_EQ(actions[2].target, "StageStrip");
    EXPECT_EQ(actions[2].kind, Kind::Tap);
    EXPECT_EQ(actions[3].kind, Kind::Press);
    EXPECT_EQ(actions[4].kind, Kind::Release);
    EXPECT_DOUBLE_EQ(actions[4].seconds, 9.5);
}

struct BadLine {
    const char* text;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine.
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.text;
}

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesTheFileAndLine) {
    std::istringstream in(std::string("1 tap A\n") + GetParam().text + "\n");
    try {
        ParseInputScript(in, "in.txt");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"soon tap A",
                "in.txt:2: \"soon\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"-1 tap A", "in.txt:2: \"-1\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"2 tap",
                "in.txt:2: expected \"SECONDS tap|press|release NAME\" or \"SECONDS drag NAME DX "
                "DY DURATION\""},
        BadLine{"2 poke A",
                "in.txt:2: unknown action \"poke\": expected tap, press, release or drag"},
        BadLine{"2 tap A twice", "in.txt:2: unexpected \"twice\" at the end of the line"},
        BadLine{"2 drag A 10 0", "in.txt:2: a drag needs \"NAME DX DY DURATION\""},
        BadLine{"2 drag A left 0 1",
                "in.txt:2: \"left\" is not a distance in pixels (a number from -100000 to 100000)"},
        BadLine{"2 drag A 10 0 -1",
                "in.txt:2: \"-1\" is not a duration in seconds (a number from 0 to 3600)"},
        BadLine{"2 drag A 10 0 1 more", "in.txt:2: unexpected \"more\" at the end of the line"},
        // A run lasts until its last input: a time past the longest run would never end.
        BadLine{"1e12 tap A",
                "in.txt:2: \"1e12\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"3600.5 tap A",
                "in.txt:2: \"3600.5\" is not a time in seconds (a number from 0 to 3600)"},
        BadLine{"2 drag A 10 0 1e12",
                "in.txt:2: \"1e12\" is not a duration in seconds (a number from 0 to 3600)"},
        BadLine{
            "2 drag A 1e300 0 1",
            "in.txt:2: \"1e300\" is not a distance in pixels (a number from -100000 to 100000)"},
        BadLine{"2 tap A \x1b[2J", "in.txt:2: unexpected \"\\u001b[2J\" at the end of the line"}),
    redline_testing::PrintedName{});

TEST(InputScriptTest, AnUnreadableFileIsNamed) {
    try {
        ReadInputScript("/nonexistent/input.txt");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        // rfind with position 0 can match only at index 0, which makes this a starts-with check;
        // whatever follows the prefix is left open.
        EXPECT_EQ(
            std::string(e.what()).rfind("/nonexistent/input.txt: cannot read the input file", 0),
            0u);
    }
}

}  // namespace
}  // namespace game
