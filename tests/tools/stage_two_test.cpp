// The shipped second stage: its rivals as data, the lab's figures on its last race, and the
// career's money the lab weighs against the upgrades.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "car/ai_settings.h"
#include "car/car_look.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "career/economy.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log_capture.h"
#include "game/game_assets.h"
#include "tests/desktop/redline_run.h"
#include "tools/balance/first_pass.h"

namespace game {
namespace {

using nlohmann::json;
using testing::Outcome;
using testing::Redline;

// The same folder serves the tests that load the data in-process and those that hand it to the
// command as --assets.
const std::string kAssets = REDLINE_TEST_ASSETS;

// What one race of stage 2 is expected to hold: the rival's shown name and the name its look is
// found under in the database.
struct Rival {
    int race;
    const char* name;
    const char* look;
};

// Written out by hand, apart from the shipped data, so renaming a rival or changing its look there
// fails until this table follows. Its length also serves as the expected number of distinct names.
constexpr Rival kRivals[] = {
    {1, "VIPER", "roadster"}, {2, "NOVA", "coupe"}, {3, "BRUTUS", "pickup"},
    {4, "ROXY", "muscle"},    {5, "KADE", "coupe"}, {6, "SABLE", "muscle"},
};

// Loads the shipped data anew for each test, as gtest builds a new fixture object every time.
class StageTwoData : public ::testing::Test {
protected:
    StageTwoData() { LoadGameAssets(db_, kAssets); }

    const car::ListOfAISetups& Setups(int stage) const {
        return db_.Get<car::ListOfAISetups>(StageOf(db_, stage).aiSetups);
    }

    // Declared before db_, so it is built first and destroyed last, and is in place for the whole
    // life of the database.
    engine::LogCapture quiet_;
    engine::AssetDatabase db_;
};

TEST_F(StageTwoData, EachRaceHasARivalOfItsOwnNameLookDriverAndCar) {
    const car::ListOfAISetups& setups = Setups(2);
    for (const Rival& rival : kRivals) {
        SCOPED_TRACE(rival.name);
        // The null check has to be an ASSERT, since the lines after it dereference the setup.
        const car::AISetup* setup = setups.GetSetup(rival.race);
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->name, rival.name);
        EXPECT_EQ(setup->look, db_.Find<car::CarLook>(rival.look));
        // The asset names follow the race number: race 3 must use rival_s2_race3 and
        // driver_s2_race3.
        EXPECT_EQ(setup->drivertrainSettings->Name(), "rival_s2_race" + std::to_string(rival.race));
        EXPECT_EQ(setup->aiSettings->Name(), "driver_s2_race" + std::to_string(rival.race));
    }
}

// No rival of stage 2 drives another's car or a car of stage 1's, so tuning one moves no other.
TEST_F(StageTwoData, NoTwoRivalsShareADriverOrACar) {
    // Assets are told apart by address: two setups that refer to one asset give the same pointer,
    // and the second insert reports false. Both stages go into the same sets, so sharing across
    // stages is caught too.
    std::set<const void*> drivers, cars;
    std::set<std::string> names;
    for (int stage : {1, 2})
        for (const car::AISetup& setup : Setups(stage).aiSetups) {
            // Only stage 2's names are gathered; the count below then proves its six rivals have
            // six different names.
            if (stage == 2) names.insert(setup.name);
            EXPECT_TRUE(drivers.insert(setup.aiSettings).second) << setup.name;
            EXPECT_TRUE(cars.insert(setup.drivertrainSettings).second) << setup.name;
        }
    EXPECT_EQ(names.size(), std::size(kRivals));
}

// The race as run names its rival: the results and the slip show the name of the race's setup.
TEST(StageTwoRaceTest, TheResultsNameEachRacesRival) {
    for (const Rival& rival : kRivals) {
        const Outcome run = Redline({"sim", "--assets", kAssets, "--stage", "2", "--race",
                                     std::to_string(rival.race), "--seed", "1", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const json j = json::parse(run.out);
        EXPECT_EQ(j["stage"], 2);
        std::set<std::string> names;
        for (const json& result : j["results"]) names.insert(result["carName"]);
        // Comparing whole sets also fails on a third name, not just on a missing rival.
        EXPECT_EQ(names, (std::set<std::string>{"YOU", rival.name}));
    }
}

// Runs the lab on stage 2's race 6 with four seeds and returns the row of one profile. A failed
// command or a missing row is recorded as a test failure, and a null value comes back.
json LabRow(const std::vector<std::string>& more, const std::string& profile) {
    std::vector<std::string> args = {"balance", "--assets", kAssets, "--stage", "2", "--races",
                                     "6",       "--seeds",  "4",     "--jobs",  "4", "--json"};
    args.insert(args.end(), more.begin(), more.end());
    const Outcome run = Redline(args);
    // An ASSERT can't be used in a function that returns a value, so the failure is noted here and
    // the next line leaves by hand.
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.status != 0) return json();
    const json lab = json::parse(run.out);
    for (const json& row : lab["rows"])
        if (row["profile"] == profile) return row;
    ADD_FAILURE() << "no row for " << profile << ": " << run.out;
    return json();
}

// Stage 2's last rival finishes between the stock car's best line and a good driver's: skill
// alone beats it, and so does a good driver in an upgraded car, but a good driver in the stock car
// never does.
TEST(StageTwoRaceTest, TheLastRivalFallsToTheIdealLineAndBeatsAGoodDriverInTheStockCar) {
    const json ideal = LabRow({"--profiles", "ideal,good"}, "ideal");
    const json good = LabRow({"--profiles", "ideal,good"}, "good");
    // With four seeds a row has four runs, so 4 wins means every race and 0 means none.
    EXPECT_EQ(ideal["wins"], 4);
    EXPECT_EQ(good["wins"], 0);
    EXPECT_EQ(good["runs"], 4);
    const json upgraded =
        LabRow({"--profiles", "good", "--upgrades", "engine=3,gearbox=3,launch=3"}, "good");
    EXPECT_EQ(upgraded["wins"], 4);
    // The upgrades must gain more than a tenth of a second on average, not just tip a close race.
    EXPECT_LT(upgraded["meanTime"].get<double>(), good["meanTime"].get<double>() - 0.1);
}

TEST(UpgradePriceTest, ASetCostsEveryLevelUpToItsOwn) {
    const career::Economy economy;
    EXPECT_EQ(PriceOf({}, economy), 0);
    // Index 0 holds the price of level 1, so engine level 2 costs the first two engine prices
    // together, and launch level 1 adds one more.
    EXPECT_EQ(PriceOf({2, 0, 1}, economy),
              economy.enginePrices[0] + economy.enginePrices[1] + economy.launchPrices[0]);
    EXPECT_EQ(PriceOf({0, 3, 0}, economy),
              economy.gearboxPrices[0] + economy.gearboxPrices[1] + economy.gearboxPrices[2]);
}

TEST(UpgradePriceTest, TheSetsComeCheapestFirstEachOnce) {
    career::Economy economy;
    economy.launchPrices = {100, 200, 300};  // cheaper than any engine or gearbox level
    const std::vector<career::UpgradeLevels> sets = UpgradeSetsByPrice(economy);
    // Three parts with levels 0 to 3 each make 4 x 4 x 4 = 64 sets.
    ASSERT_EQ(sets.size(), 64u);
    EXPECT_EQ(sets.front(), (career::UpgradeLevels{}));
    EXPECT_EQ(sets[1], (career::UpgradeLevels{0, 0, 1}));
    EXPECT_EQ(sets.back(), (career::UpgradeLevels{3, 3, 3}));
    std::set<std::tuple<int, int, int>> seen;
    for (size_t i = 0; i < sets.size(); ++i) {
        seen.insert({sets[i].engine, sets[i].gearbox, sets[i].launch});
        if (i > 0) {
            // Equal prices may stand in either order, hence "less or equal".
            EXPECT_LE(PriceOf(sets[i - 1], economy), PriceOf(sets[i], economy)) << i;
        }
    }
    EXPECT_EQ(seen.size(), sets.size());
}

// The first pass's earnings are the race pays it lists, and the upgrades it says it pays for cost
// no more than that and are the cheapest the lab found for the reactor.
TEST(EconomyLinesTest, TheEarningsAddUpAndPayForTheReactorsUpgrades) {
    const Outcome run =
        Redline({"balance", "--assets", kAssets, "--economy", "--seeds", "3", "--jobs", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::int64_t listed = 0;
    int races = 0;
    // Group 2 is the pay and stays unmatched for a race never won, which still counts as a race
    // but adds nothing to the sum.
    const std::regex pay("race [0-9]+ (([0-9]+) \\([0-9]+ wins\\)|never won, nothing)");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), pay), end; it != end; ++it) {
        if ((*it)[2].matched) listed += std::stoll((*it)[2]);
        ++races;
    }
    EXPECT_EQ(races, 11) << "stage 1's six and stage 2's first five: " << run.out;
    // The match points into run.out, so the output must outlive it.
    std::smatch earned;
    ASSERT_TRUE(
        std::regex_search(run.out, earned, std::regex("\n- the first pass earns ([0-9]+)\n")))
        << run.out;
    EXPECT_EQ(std::stoll(earned[1]), listed);

    std::smatch reactor;
    // Group 1 is the upgrade set, in the form the --upgrades option takes, and group 2 its price.
    ASSERT_TRUE(std::regex_search(
        run.out, reactor,
        std::regex("- the cheapest upgrades for `reactor` winning stage 2 race 6 at least 50 % of "
                   "the time and races 1 to 3 at least 80 %: `([a-z0-9=,]+)` for ([0-9]+), "
                   "within the first pass's earnings\n")))
        << run.out;
    EXPECT_LE(std::stoll(reactor[2]), listed);
    // The closing line must repeat the very set found for the reactor.
    EXPECT_THAT(run.out, ::testing::EndsWith("- the upgrades a first pass pays for: `" +
                                             reactor[1].str() + "`\n"));
}

TEST(EconomyLinesTest, TheEconomyRunsItsOwnRacesAndRefusesTheTablesOptions) {
    for (const char* option : {"--stage", "--races", "--upgrades", "--profiles"}) {
        // Each option gets a value of its own kind, so that the refusal is about --economy and not
        // about a malformed value.
        const std::string value = option == std::string("--upgrades")   ? "engine=1"
                                  : option == std::string("--profiles") ? "good"
                                                                        : "1";
        const Outcome run = Redline({"balance", "--economy", option, value});
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.err, std::string("redline: --economy races its own drivers, races and "
                                       "upgrades; leave out ") +
                               option + " (see redline --help)\n");
    }
}

}  // namespace
}  // namespace game
