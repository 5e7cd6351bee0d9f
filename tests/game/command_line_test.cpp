/*
 * Feeds argument lists to the command line parser and checks the status, options and text it gives
 * back. Parse adapts a plain list of words to the argc and argv form and gathers the results in
 * one Parsed value. The help test takes its expected scene names from a failed run of the game
 * itself, so the help text is held against what the game registers and not against a list kept
 * here.
 */
#include "game/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "redline_run.h"
#include "tests/param_name.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing::Outcome;
using testing::Redline;

const std::string kAssets = REDLINE_TEST_ASSETS;

struct Parsed {
    // Empty when the command line was accepted and the program should go on, 0 after help was
    // printed, 2 for a bad argument.
    std::optional<int> status;
    Options options;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    // The pointers are taken after the insert, which may move the strings, and args outlives the
    // call. No null pointer follows the last one, so the parser has to go by the count.
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed parsed;
    std::ostringstream out, err;
    parsed.status =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

struct LevelCase {
    std::vector<std::string> args;
    engine::LogLevel level;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << (c.args.empty() ? "nothing" : "");
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class LogLevelOption : public ::testing::TestWithParam<LevelCase> {};

// Standard error shows warnings and errors unless the program, play or sim asks for more or less.
TEST_P(LogLevelOption, SetsTheLeastWeightyLineShownOnStandardError) {
    const Parsed parsed = Parse(GetParam().args);
    ASSERT_EQ(parsed.status, std::nullopt) << parsed.err;
    EXPECT_EQ(parsed.options.logLevel, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogLevelOption,
    ::testing::Values(LevelCase{{}, engine::LogLevel::Warning},
                      LevelCase{{"--log-level", "debug"}, engine::LogLevel::Debug},
                      LevelCase{{"--log-level", "error", "--headless"}, engine::LogLevel::Error},
                      LevelCase{{"play", "--log-level", "info"}, engine::LogLevel::Info},
                      LevelCase{{"play", "--headless"}, engine::LogLevel::Warning},
                      LevelCase{{"sim", "--log-level", "debug"}, engine::LogLevel::Debug},
                      LevelCase{{"sim"}, engine::LogLevel::Warning}),
    redline_testing::PrintedName{});

TEST(LogLevelOptionTest, AnythingButALevelNameIsABadArgument) {
    // The first three rows fail on the value: an unknown word, a wrong capital, an empty string.
    // The last has a level that play accepts, but balance does not take the option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--log-level", "verbose"},
                                                 {"play", "--log-level", "Info"},
                                                 {"sim", "--log-level", ""},
                                                 {"balance", "--log-level", "info"}}) {
        const Parsed parsed = Parse(args);
        EXPECT_EQ(parsed.status, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(parsed.err, HasSubstr("--log-level")) << ::testing::PrintToString(args);
    }
}

// The scenes the game registers, as a run asked for an unknown one lists them.
std::vector<std::string> RegisteredScenes() {
    // No scene has this name, so the run fails and its error text carries the list.
    const Outcome run = Redline({"play", "--headless", "--assets", kAssets, "--scene", "NOPE"});
    const std::string start = "(scenes: ";
    const size_t from = run.err.find(start);
    const size_t to = run.err.find(')', from);
    // An empty result means the text had no list; the caller asserts against it.
    if (from == std::string::npos || to == std::string::npos) return {};
    std::vector<std::string> names;
    // From "(scenes: A, B)" this keeps "A, B", which splits into "A" and " B"; the leading blank
    // is then cut off.
    std::istringstream list(run.err.substr(from + start.size(), to - from - start.size()));
    for (std::string name; std::getline(list, name, ',');)
        names.push_back(name.substr(name.find_first_not_of(' ')));
    return names;
}

TEST(HelpTest, NamesEverySceneTheGameRegistersForTheProgramAndPlay) {
    const std::vector<std::string> scenes = RegisteredScenes();
    // With no names the inner loop below would check nothing and still pass.
    ASSERT_FALSE(scenes.empty());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"play", "--help"}}) {
        const Parsed parsed = Parse(args);
        ASSERT_EQ(parsed.status, 0);
        for (const std::string& scene : scenes)
            EXPECT_THAT(parsed.out, HasSubstr(scene)) << ::testing::PrintToString(args);
        EXPECT_THAT(parsed.out, HasSubstr("--log-level"));
    }
}

}  // namespace
}  // namespace game
