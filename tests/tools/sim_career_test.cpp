// The sim's car as the career has it: the upgrades it is raced with, from the command line or a
// career file, and what the career pays for the race.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "career/economy.h"
#include "career/pay.h"
#include "desktop/commands/upgrade_list.h"
#include "tests/desktop/redline_run.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/param_name.h"

namespace game {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using testing::Outcome;
using testing::Redline;

const std::string kAssets = REDLINE_TEST_ASSETS;

// A failed run is recorded with EXPECT because gtest's ASSERT macros need a function that returns
// void. It then gives null JSON instead of parsing text that may not be JSON. Null has no members,
// so a check that a member is absent would pass on it, and the recorded status failure is what
// fails such a test.
json SimJson(std::vector<std::string> more) {
    std::vector<std::string> args = {"sim", "--assets", kAssets, "--json"};
    args.insert(args.end(), more.begin(), more.end());
    const Outcome run = Redline(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.status == 0 ? json::parse(run.out) : json();
}

// Finds the player's row by its flag and not by its place, since the player may have lost. 0
// stands for a result without such a row, which the upgrade test rules out for the stock run
// before it compares times.
float PlayerTime(const json& sim) {
    for (const json& result : sim["results"])
        if (result["isPlayerCar"]) return result["time"].get<float>();
    return 0.0f;
}

struct UpgradeListCase {
    const char* text;
    // The order is engine, gearbox, launch, whatever the order in the text: "launch=3,engine=1"
    // expects {1, 0, 3}.
    career::UpgradeLevels levels;  // when fault is empty
    // The whole message, compared for equality; an empty one marks a list that must be read.
    const char* fault;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its list text and
// not the bytes of the struct.
void PrintTo(const UpgradeListCase& c, std::ostream* os) {
    *os << c.text;
}

// The plain TEST further down may share this suite name, because the cases from TEST_P are
// registered with the prefix of their instantiation, as Table/UpgradeListTest.
class UpgradeListTest : public ::testing::TestWithParam<UpgradeListCase> {};

TEST_P(UpgradeListTest, ReadsTheLevelsOrNamesTheFault) {
    // Starting from 3 everywhere serves both outcomes. A good list must set the upgrades it leaves
    // out to 0, so "gearbox=0" ends as {0, 0, 0}, and a bad list must leave all three at 3.
    career::UpgradeLevels read{3, 3, 3};
    EXPECT_EQ(ReadUpgradeList(GetParam().text, read), GetParam().fault);
    if (std::string(GetParam().fault).empty())
        EXPECT_EQ(read, GetParam().levels);
    else
        EXPECT_EQ(read, (career::UpgradeLevels{3, 3, 3})) << "a fault changes nothing";
}

// The edges of the syntax: a leading zero is read ("engine=03" is 3), names are case-sensitive,
// and a space before the number is a fault. A trailing comma leaves an empty last item, so
// "engine=1," is refused although its first item is good, and a name given twice is refused even
// when both levels are in range.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeListTest,
    ::testing::Values(
        UpgradeListCase{"engine=2,gearbox=1,launch=0", {2, 1, 0}, ""},
        UpgradeListCase{"launch=3,engine=1", {1, 0, 3}, ""},
        UpgradeListCase{"gearbox=0", {0, 0, 0}, ""}, UpgradeListCase{"engine=03", {3, 0, 0}, ""},
        UpgradeListCase{"", {}, "--upgrades: \"\" is not NAME=LEVEL, as in engine=2,gearbox=1"},
        UpgradeListCase{"engine",
                        {},
                        "--upgrades: \"engine\" is not NAME=LEVEL, as in "
                        "engine=2,gearbox=1"},
        UpgradeListCase{"engine=1,",
                        {},
                        "--upgrades: \"\" is not NAME=LEVEL, as in "
                        "engine=2,gearbox=1"},
        UpgradeListCase{"turbo=1",
                        {},
                        "--upgrades: \"turbo\" is not an upgrade; use engine, "
                        "gearbox or launch"},
        UpgradeListCase{"Engine=1",
                        {},
                        "--upgrades: \"Engine\" is not an upgrade; use engine, "
                        "gearbox or launch"},
        UpgradeListCase{"engine=4",
                        {},
                        "--upgrades: \"4\" is not a level of engine (a whole "
                        "number from 0 to 3)"},
        UpgradeListCase{"gearbox=-1",
                        {},
                        "--upgrades: \"-1\" is not a level of gearbox (a whole "
                        "number from 0 to 3)"},
        UpgradeListCase{"launch= 1",
                        {},
                        "--upgrades: \" 1\" is not a level of launch (a whole "
                        "number from 0 to 3)"},
        UpgradeListCase{"launch=",
                        {},
                        "--upgrades: \"\" is not a level of launch (a whole "
                        "number from 0 to 3)"},
        UpgradeListCase{"engine=1,engine=2", {}, "--upgrades: engine is named twice"}),
    redline_testing::PrintedName{});

// Through the program: the fault is its one line and exit 2, before any race.
TEST(UpgradeListTest, TheSimAndTheLabRefuseABadListWithOneLine) {
    for (const char* command : {"sim", "balance"}) {
        const Outcome run = Redline({command, "--assets", kAssets, "--upgrades", "engine=9"});
        EXPECT_EQ(run.status, 2) << command;
        // The program wraps the list reader's message, with its own name in front and the hint at
        // the help behind, so a change to the wording in the table above has to be made here too.
        EXPECT_EQ(run.err,
                  "redline: --upgrades: \"9\" is not a level of engine (a whole number from 0 to "
                  "3) (see redline --help)\n")
            << command;
        EXPECT_EQ(run.out, "") << command;
    }
}

// The expected status decides how says is used. With 0 it must equal the dumped upgrades member,
// or be "none" when the JSON has no such member; otherwise it only has to occur somewhere in
// stderr.
struct CareerFileCase {
    std::string name;
    std::string text;               // of the career file
    std::vector<std::string> more;  // other options
    int status;
    std::string says;  // the upgrades member's JSON, or a fragment of the one error line
};

void PrintTo(const CareerFileCase& c, std::ostream* os) {
    *os << c.name;
}

class CareerFileTest : public ::testing::TestWithParam<CareerFileCase> {};

TEST_P(CareerFileTest, TakesTheCarsUpgradesOrNamesTheFileAndTheFault) {
    engine::testing::TempFolder folder;
    const std::string file = folder.Path() + "/career.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(file) << GetParam().text;
    std::vector<std::string> args = {"sim", "--assets", kAssets,    "--seed",
                                     "4",   "--json",   "--career", file};
    args.insert(args.end(), GetParam().more.begin(), GetParam().more.end());
    const Outcome run = Redline(args);
    ASSERT_EQ(run.status, GetParam().status) << run.err;
    if (run.status == 0) {
        const json j = json::parse(run.out);
        // dump() without arguments writes no spaces, and the library's default object sorts its
        // keys, so the expected text has engine, gearbox, launch in alphabetical order.
        EXPECT_EQ(j.contains("upgrades") ? j["upgrades"].dump() : "none", GetParam().says);
        return;
    }
    EXPECT_THAT(run.err, HasSubstr(GetParam().says));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

// The two not_json cases run the same input: the folder's path differs from run to run, so one
// checks the message before the path and the other checks it from the file name on. The names are
// used directly as test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CareerFileTest,
    ::testing::Values(
        CareerFileCase{"bought",
                       R"({"cash": 1200, "upgrades": {"engine": 2, "gearbox": 1, "launch": 0},
                           "jobs": [], "stages": []})",
                       {},
                       0,
                       R"({"engine":2,"gearbox":1,"launch":0})"},
        CareerFileCase{"stock",
                       R"({"cash": 0, "upgrades": {"engine": 0, "gearbox": 0,
                                    "launch": 0}, "jobs": [], "stages": []})",
                       {},
                       0,
                       "none"},
        CareerFileCase{"not_json", "{cash", {}, 2, "--career '"},
        CareerFileCase{"not_json_reason", "{cash", {}, 2, "career.json': not valid JSON"},
        CareerFileCase{"level_past_the_top",
                       R"({"cash": 0, "upgrades": {"engine": 7, "gearbox": 0, "launch": 0},
                           "jobs": [], "stages": []})",
                       {},
                       2,
                       "career.json': not a career file: upgrades.engine is not a level from 0 "
                       "to 3"},
        CareerFileCase{"with_upgrades_too",
                       "{}",
                       {"--upgrades", "engine=1"},
                       2,
                       "--career brings the car's upgrades; leave out --upgrades"}),
    [](const auto& info) { return info.param.name; });

TEST(CareerFileTest, AMissingFileIsRefusedByName) {
    const Outcome run = Redline({"sim", "--assets", kAssets, "--career", "/nonexistent/c.json"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("--career"));
    EXPECT_THAT(run.err, HasSubstr("/nonexistent/c.json"));
}

// The stock car's JSON reads as it did before there were upgrades: no member for them.
TEST(SimCareerTest, TheJsonNamesTheUpgradesOnlyWhenTheCarHasSome) {
    EXPECT_FALSE(SimJson({"--seed", "2"}).contains("upgrades"));
    // Naming an upgrade at level 0 leaves the car stock, so the member must be missing here as
    // well.
    EXPECT_FALSE(SimJson({"--seed", "2", "--upgrades", "engine=0"}).contains("upgrades"));
    const json upgraded = SimJson({"--seed", "2", "--upgrades", "launch=2,engine=1"});
    // Once one level is above 0 the member lists all three, with gearbox filled in as 0.
    EXPECT_EQ(upgraded["upgrades"], json({{"engine", 1}, {"gearbox", 0}, {"launch", 2}}));
}

struct PayCase {
    std::vector<std::string> args;
    const char* first;       // the first line's label
    // Amounts are in whole tens. Race 3 of stage 1 comes to 500 * 1.25 * 1.25 = 781.25 and pays
    // 780; losing race 6 comes to a fifth of about 1525.9, or 305.2, and pays 310.
    std::int64_t firstPays;  // and its amount
};

void PrintTo(const PayCase& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class SimPayTest : public ::testing::TestWithParam<PayCase> {};

// The pay follows the race as run: its stage and race, won or lost, and the player's own slip.
TEST_P(SimPayTest, PaysTheRaceAsItWent) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--seed", "5"});
    const json j = SimJson(args);
    const json& lines = j["pay"]["lines"];
    // Stops here if there are no lines, since indexing a constant JSON array past its end is
    // undefined.
    ASSERT_FALSE(lines.empty()) << j.dump();
    EXPECT_EQ(lines[0]["label"], GetParam().first);
    EXPECT_EQ(lines[0]["amount"], GetParam().firstPays);
    std::int64_t sum = 0;
    for (const json& line : lines) sum += line["amount"].get<std::int64_t>();
    EXPECT_EQ(j["pay"]["total"], sum);

    const career::Economy economy;
    const bool perfectStart = j["launch"] == "perfect";
    // Comparing two booleans checks both directions: a perfect launch must have its bonus as the
    // second line, and any other launch must not. The size test comes first so that lines[1] is
    // read only when it exists.
    EXPECT_EQ(lines.size() > 1 && lines[1]["label"] == "Perfect start", perfectStart);
    int perfectShifts = 0;
    for (const json& shift : j["slip"]["player"]["shifts"])
        if (shift["judgement"] == "perfect") ++perfectShifts;
    // The label carries the count, so finding the line also proves that the pay counted the same
    // perfect shifts as the slip.
    const std::string shiftsLabel = "Perfect shifts (" + std::to_string(perfectShifts) + ")";
    const auto shifts = std::find_if(
        lines.begin(), lines.end(), [&](const json& line) { return line["label"] == shiftsLabel; });
    if (perfectShifts == 0) return;
    ASSERT_NE(shifts, lines.end()) << lines.dump();
    EXPECT_EQ((*shifts)["amount"], perfectShifts * economy.perfectShiftBonus);
}

// The win bases by the shipped economy: 500 for stage 1's race 1, 1.25 times that a race, twice
// that a stage; a loss a fifth of the race's win.
INSTANTIATE_TEST_SUITE_P(
    Table, SimPayTest,
    ::testing::Values(PayCase{{"--race", "1"}, "Win", 500},
                      PayCase{{"--race", "3", "--profile", "reactor"}, "Win", 780},
                      PayCase{{"--stage", "2", "--race", "1"}, "Win", 1000},
                      PayCase{{"--race", "6", "--profile", "sloppy"}, "Consolation", 310},
                      PayCase{{"--stage", "2", "--race", "6"}, "Consolation", 610}),
    redline_testing::PrintedName{});

TEST(SimPayTest, TheSummaryEndsWithThePayLineByLine) {
    const Outcome run = Redline({"sim", "--assets", kAssets, "--race", "1", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The closing newline and $ hold the pay line to be the last of the output. The lead's part is
    // optional in the pattern, so the test does not depend on how far ahead the player finishes.
    EXPECT_THAT(run.out, ::testing::ContainsRegex(
                             "\nyou won[^\n]*\npay [0-9]+: Win 500, Perfect start 150, Perfect "
                             "shifts \\([0-9]\\) [0-9]+(, Lead of [0-9.]+ s [0-9]+)?\n$"));
}

// The upgrades change the car the race is run with, and the driver sees them on the dial: a good
// driver, who launches perfectly stock already, gains from the engine and the gearbox.
TEST(SimCareerTest, AnUpgradedCarRunsFasterForAGoodDriver) {
    const float stock = PlayerTime(SimJson({"--race", "2", "--seed", "3"}));
    ASSERT_GT(stock, 0.0f);
    // Race and seed stay the same in every run, so only the upgrades can change the time. Each set
    // adds to the one before it.
    float previous = stock;
    for (const char* upgrades :
         {"gearbox=3", "engine=3,gearbox=3", "engine=3,gearbox=3,launch=3"}) {
        const json j = SimJson({"--race", "2", "--seed", "3", "--upgrades", upgrades});
        EXPECT_EQ(j["launch"], "perfect") << upgrades;
        const float time = PlayerTime(j);
        EXPECT_LT(time, stock - 0.1f) << upgrades;
        // Equal times are allowed from one set to the next: launch=3 may bring nothing to a driver
        // whose launch is perfect already. The gain of more than 0.1 s is asked against the stock
        // car only.
        EXPECT_LE(time, previous) << upgrades;
        previous = time;
    }
}

}  // namespace
}  // namespace game
