// The window's shape on the command line: --window WIDTHxHEIGHT, also spelt --window-size.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/command_line.h"
#include "tests/param_name.h"

namespace game {
namespace {

// A row's width and height are compared when status is nullopt. Rows with a status of 2 carry
// zeros as filler, while the bare play row does expect 0 by 0.
struct WindowCase {
    std::vector<std::string> args;
    std::optional<int> status;  // nullopt: the run goes on
    int width;
    int height;
};

// GoogleTest finds this overload through the namespace of WindowCase and prints a row as typed,
// such as play --window 900x700.
void PrintTo(const WindowCase& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class WindowOption : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOption, TakesWidthByHeightOrRefusesWithOneLine) {
    std::vector<std::string> args = GetParam().args;
    // The program name takes argv[0] and also opens the expected error. It goes in before the
    // pointers are taken, since an insertion can move the strings.
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    CommandLine options;
    std::ostringstream out, err;
    const std::optional<int> status =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
    EXPECT_EQ(status, GetParam().status) << err.str();
    // A refused row has to end with the option and then its value: for play --window 900 the full
    // list has four entries, so index 2 gives --window and the last gives 900.
    if (GetParam().status) {
        // Named as it was typed.
        EXPECT_EQ(err.str(), "redline: " + args[args.size() - 2] + ": \"" + args.back() +
                                 "\" is not WIDTHxHEIGHT with each from 200 to 8192 (see "
                                 "redline --help)\n");
        return;
    }
    EXPECT_EQ(options.play.windowWidth, GetParam().width);
    EXPECT_EQ(options.play.windowHeight, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowOption,
    ::testing::Values(WindowCase{{"play", "--window", "900x700"}, std::nullopt, 900, 700},
                      WindowCase{{"play", "--window-size", "1280x720"}, std::nullopt, 1280, 720},
                      WindowCase{{"--window", "1080x2340"}, std::nullopt, 1080, 2340},
                      WindowCase{{"play"}, std::nullopt, 0, 0},
                      WindowCase{{"play", "--window", "900"}, 2, 0, 0},
                      WindowCase{{"play", "--window", "199x700"}, 2, 0, 0},
                      WindowCase{{"play", "--window", "900x8193"}, 2, 0, 0},
                      WindowCase{{"play", "--window", "wide"}, 2, 0, 0},
                      WindowCase{{"play", "--window-size", "wide"}, 2, 0, 0}),
    redline_testing::PrintedName());

}  // namespace
}  // namespace game
