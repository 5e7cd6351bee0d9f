/*
 * Checks how the game's command line is read, mostly without starting the game. Parse hands a list
 * of arguments to ParseCommandLine and gathers the status, the options and the text of both
 * streams, so the tests compare plain values. An empty status means the run may go on with the
 * options read; 2 means a refused argument and 0 a call for help. The help test also runs the
 * whole program through Redline, to learn the scene names from its refusal of an unknown scene.
 */
#include "desktop/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/redline_run.h"
#include "tests/param_name.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing::Outcome;
using testing::Redline;

// The macro has to be a string literal: the table of bad arguments joins it to "/stages.json" at
// compile time.
const std::string kAssets = REDLINE_TEST_ASSETS;

struct Parsed {
    // No value means parsing found no reason to exit; otherwise this is the exit status.
    std::optional<int> status;
    CommandLine options;
    std::string out;
    std::string err;
};

// Takes the arguments by value, because it puts the program's name in front of them, where argv[0]
// belongs.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    // These pointers reach into the strings of args, so they are collected after the insert, which
    // moves the strings about. From here until the parser returns, args must not change.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed parsed;
    std::ostringstream out, err;
    parsed.status =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// A command line that must be accepted, and the level that LogLevel() must then give.
struct LevelCase {
    std::vector<std::string> args;
    engine::LogLevel level;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase. The row without arguments prints "nothing", so that it still has a text to be told
// by.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << (c.args.empty() ? "nothing" : "");
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class LogLevelOption : public ::testing::TestWithParam<LevelCase> {};

// Standard error shows warnings and errors unless the program, play or sim asks for more or less.
TEST_P(LogLevelOption, SetsTheLeastWeightyLineShownOnStandardError) {
    const Parsed parsed = Parse(GetParam().args);
    // A refused command line ends the test here with the parser's own message, before options that
    // were never fully read are compared.
    ASSERT_EQ(parsed.status, std::nullopt) << parsed.err;
    EXPECT_EQ(parsed.options.LogLevel(), GetParam().level);
}

// The program without a subcommand, play and sim are each tried with and without the option. The
// rows with --headless show that it leaves the level alone: "play --headless" still gives Warning.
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

// Level names match exactly: "Info" with a capital and an empty value are refused like an unknown
// word. The balance row gives a valid level and is refused all the same, because that subcommand
// does not take the option.
TEST(LogLevelOptionTest, AnythingButALevelNameIsABadArgument) {
    // The first element spells out its type so that the type of the list can be deduced; the bare
    // braces after it are then converted to the same type.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--log-level", "verbose"},
                                                 {"play", "--log-level", "Info"},
                                                 {"sim", "--log-level", ""},
                                                 {"balance", "--log-level", "info"}}) {
        const Parsed parsed = Parse(args);
        // The rows of a loop have no test name of their own, so each failure prints the arguments
        // it is about.
        EXPECT_EQ(parsed.status, 2) << ::testing::PrintToString(args);
        EXPECT_THAT(parsed.err, HasSubstr("--log-level")) << ::testing::PrintToString(args);
    }
}

struct BadArgument {
    std::vector<std::string> args;
    std::string line;  // all that is printed, after "redline: " and before " (see redline --help)"
};

// Arguments are joined by single spaces, so an empty value shows as a space at the end: {"--seed",
// ""} prints "--seed ".
void PrintTo(const BadArgument& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class BadArgumentTest : public ::testing::TestWithParam<BadArgument> {};

// One line naming the option, the value as typed (quoted, escaped) and what is allowed.
TEST_P(BadArgumentTest, IsRefusedWithOneLineNamingTheOptionTheValueAndWhatIsAllowed) {
    const Parsed parsed = Parse(GetParam().args);
    EXPECT_EQ(parsed.status, 2);
    // The whole text is compared, so a second line or an added usage text would fail. For
    // {"--bogus"} it must be: redline: unexpected argument "--bogus" (see redline --help), and a
    // newline.
    EXPECT_EQ(parsed.err, "redline: " + GetParam().line + " (see redline --help)\n");
    EXPECT_EQ(parsed.out, "");
}

// This ending and the next are shared by several rows; each row puts the option and the quoted
// value in front.
const std::string kNoFolder = " names no folder (leave the option out for the default one)";
const std::string kNotASeed =
    " is not a seed: a whole number from 0 to 18446744073709551615 in decimal digits";

// Many values lie just outside a range: seed 18446744073709551616 is one more than 64 unsigned
// bits hold, and 3601 is one second over the limit. 1e400 is beyond the largest double, while nan
// and inf are read as numbers by the standard conversions, so both need a refusal of their own.
// "/" exists but is a folder, not a file. The replay rows name stages.json because it exists: the
// check of FILE passes, and the argument after it is the one refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArgumentTest,
    ::testing::Values(
        BadArgument{{"sim", "--seed", "-1"}, "--seed: \"-1\"" + kNotASeed},
        BadArgument{{"sim", "--seed", "99999999999999999999999"},
                    "--seed: \"99999999999999999999999\"" + kNotASeed},
        BadArgument{{"--seed", "18446744073709551616"},
                    "--seed: \"18446744073709551616\"" + kNotASeed},
        BadArgument{{"play", "--seed", "1e3"}, "--seed: \"1e3\"" + kNotASeed},
        BadArgument{{"--seed", "+5"}, "--seed: \"+5\"" + kNotASeed},
        BadArgument{{"--seed", "0x10"}, "--seed: \"0x10\"" + kNotASeed},
        BadArgument{{"--seed", ""}, "--seed: \"\"" + kNotASeed},
        BadArgument{{"sim", "--race", "abc"},
                    "--race: \"abc\" is not a race number (a whole number from 1)"},
        BadArgument{{"sim", "--race", "0"},
                    "--race: \"0\" is not a race number (a whole number from 1)"},
        BadArgument{{"sim", "--race", "2.0"},
                    "--race: \"2.0\" is not a race number (a whole number from 1)"},
        BadArgument{{"sim", "--launch-rpm", "-5"},
                    "--launch-rpm: \"-5\" is not a number from 0 to 20000"},
        BadArgument{{"sim", "--launch-rpm", "nan"},
                    "--launch-rpm: \"nan\" is not a number from 0 to 20000"},
        BadArgument{{"sim", "--shift-rpm", "0"},
                    "--shift-rpm: \"0\" is not a number above 0, at most 20000"},
        BadArgument{{"sim", "--shift-rpm", "1e400"},
                    "--shift-rpm: \"1e400\" is not a number above 0, at most 20000"},
        BadArgument{{"sim", "--max-time", "1e12"},
                    "--max-time: \"1e12\" is not a number above 0, at most 3600"},
        BadArgument{{"--exit-after", "3601"},
                    "--exit-after: \"3601\" is not a number above 0, at most 3600"},
        BadArgument{{"sim", "--dt", "0"}, "--dt: \"0\" is not a number from 0.0001 to 0.25"},
        BadArgument{{"balance", "--dt", "inf"},
                    "--dt: \"inf\" is not a number from 0.0001 to 0.25"},
        BadArgument{{"balance", "--seeds", "0"},
                    "--seeds: \"0\" is not a whole number from 1 to 100000"},
        BadArgument{{"balance", "--jobs", "many"},
                    "--jobs: \"many\" is not a whole number from 1 to 1024"},
        BadArgument{{"balance", "--grid", "x"},
                    "--grid: \"x\" is not a race number (a whole number from 1)"},
        BadArgument{{"--log-level", "Info"},
                    "--log-level: \"Info\" is not one of debug, info, warning, error"},
        BadArgument{{"play", "--ads", "loud"}, "--ads: \"loud\" is not one of off, placeholder"},
        BadArgument{{"--input", "/nonexistent/in.txt"},
                    "--input: \"/nonexistent/in.txt\" is not an existing file"},
        BadArgument{{"sim", "--script", "/"}, "--script: \"/\" is not an existing file"},
        BadArgument{{"--assets", "/nonexistent/assets"},
                    "--assets: \"/nonexistent/assets\" is not an existing folder"},
        // An empty --data-dir names no folder; it is not taken for the default one.
        BadArgument{{"--data-dir", ""}, "--data-dir: \"\"" + kNoFolder},
        BadArgument{{"play", "--headless", "--data-dir", ""}, "--data-dir: \"\"" + kNoFolder},
        BadArgument{{"sim", "--data-dir", ""}, "--data-dir: \"\"" + kNoFolder},
        BadArgument{{"sim", "--trace", "/nonexistent/trace.jsonl"},
                    "--trace: \"/nonexistent/trace.jsonl\" is not a file in an existing folder"},
        BadArgument{{"--screenshot-at", "5000:shot.png"},
                    "--screenshot-at: \"5000:shot.png\" is not SECONDS:FILE.png with SECONDS from "
                    "0 to 3600"},
        BadArgument{{"--window-size", "9x9"},
                    "--window-size: \"9x9\" is not WIDTHxHEIGHT with each from 200 to 8192"},
        BadArgument{{"--bogus"}, "unexpected argument \"--bogus\""},
        BadArgument{{"sim", "4", "99"}, "unexpected arguments \"4\" \"99\""},
        // Control characters never reach the terminal raw.
        BadArgument{{"sim", "--race", "\x1b[2J1"},
                    "--race: \"\\u001b[2J1\" is not a race number (a whole number from 1)"},
        BadArgument{{"sim", "--race\n2"}, "unexpected argument \"--race\\n2\""},
        BadArgument{{"replay"}, "FILE is required"},
        BadArgument{{"replay", "/nonexistent/race.rlr"},
                    "FILE: \"/nonexistent/race.rlr\" is not an existing file"},
        BadArgument{{"replay", REDLINE_TEST_ASSETS "/stages.json", "--speed", "3"},
                    "--speed: \"3\" is not one of 0.25, 0.5, 1, 2"},
        BadArgument{{"replay", REDLINE_TEST_ASSETS "/stages.json", "--verify", "--speed", "2"},
                    "--speed is for watching; --verify runs at full speed"},
        // A replay keeps nothing: it takes no data folder.
        BadArgument{{"replay", REDLINE_TEST_ASSETS "/stages.json", "--data-dir", "/tmp"},
                    "unexpected arguments \"--data-dir\" \"/tmp\""},
        BadArgument{{"sim", "--record", "/nonexistent/race.rlr"},
                    "--record: \"/nonexistent/race.rlr\" is not a file in an existing folder"}),
    redline_testing::PrintedName{});

struct GoodArgument {
    std::vector<std::string> args;
    // A function rather than an expected value, because each row looks at other fields, in sim,
    // play or balance.
    std::function<bool(const CommandLine&)> holds;
};

// Prints the arguments alone, as holds has no text form.
void PrintTo(const GoodArgument& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class GoodArgumentTest : public ::testing::TestWithParam<GoodArgument> {};

// The ends of every range are allowed, and a leading zero is decimal, not octal.
TEST_P(GoodArgumentTest, IsTakenAsWritten) {
    const Parsed parsed = Parse(GetParam().args);
    ASSERT_EQ(parsed.status, std::nullopt) << parsed.err;
    EXPECT_TRUE(GetParam().holds(parsed.options));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodArgumentTest,
    ::testing::Values(
        GoodArgument{{"sim", "--seed", "18446744073709551615"},
                     [](const CommandLine& o) { return o.sim.seed == 18446744073709551615u; }},
        GoodArgument{{"--seed", "0"}, [](const CommandLine& o) { return o.play.seed == 0u; }},
        GoodArgument{{"play", "--seed", "010"},
                     [](const CommandLine& o) { return o.play.seed == 10u; }},
        GoodArgument{{"sim", "--race", "06"}, [](const CommandLine& o) { return o.sim.race == 6; }},
        GoodArgument{{"sim", "--launch-rpm", "20000", "--max-time", "3600"},
                     [](const CommandLine& o) {
                         return o.sim.launchRpm == 20000.0f && o.sim.maxTime == 3600.0;
                     }},
        GoodArgument{
            {"sim", "--launch-rpm", "0", "--dt", "0.0001"},
            [](const CommandLine& o) { return o.sim.launchRpm == 0.0f && o.sim.dt == 0.0001f; }},
        GoodArgument{{"--exit-after", "3600", "--screenshot-at", "3600:end.png"},
                     [](const CommandLine& o) {
                         // The size is tested first, so && keeps the index from reading an empty
                         // list.
                         return o.play.exitAfter == 3600.0 && o.play.screenshots.size() == 1 &&
                                o.play.screenshots[0].seconds == 3600.0;
                     }},
        GoodArgument{{"balance", "--seeds", "100000", "--jobs", "1024", "--grid", "1"},
                     [](const CommandLine& o) {
                         return o.balance.seeds == 100000 && o.balance.jobs == 1024 &&
                                o.balance.gridRace == 1;
                     }}),
    redline_testing::PrintedName{});

// The scenes the game registers, as a run asked for an unknown one lists them.
std::vector<std::string> RegisteredScenes() {
    // No scene is called NOPE, so the program refuses to run and lists the scenes it knows on
    // standard error.
    const Outcome run = Redline({"play", "--headless", "--assets", kAssets, "--scene", "NOPE"});
    const std::string start = "(scenes: ";
    const size_t from = run.err.find(start);
    // When the start is not found, from is npos, and a search from there finds nothing either; the
    // check below covers both.
    const size_t to = run.err.find(')', from);
    // An empty list tells the caller that the message had another form.
    if (from == std::string::npos || to == std::string::npos) return {};
    std::vector<std::string> names;
    // Cuts out what stands between the brackets: "(scenes: A, B)" leaves "A, B". Splitting at the
    // comma gives "A" and " B", and the loop drops the leading space.
    std::istringstream list(run.err.substr(from + start.size(), to - from - start.size()));
    for (std::string name; std::getline(list, name, ',');)
        names.push_back(name.substr(name.find_first_not_of(' ')));
    return names;
}

// The names come from the running program and not from a list kept here, so a scene that is
// registered but absent from the help fails the test.
TEST(HelpTest, NamesEverySceneTheGameRegistersForTheProgramAndPlay) {
    const std::vector<std::string> scenes = RegisteredScenes();
    // Without this, an empty list would let the loop over scenes pass with nothing checked.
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
