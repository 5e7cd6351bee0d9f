/*
 * Runs simulated races with different driver profiles and checks how they launch, shift and
 * finish. The ProfileRace tests play one race at a time on a shared asset database and record revs
 * and taps through two game events. The BalanceLab tests run batches of races on one or several
 * threads, pick the best grid cell and call the balance command, whose table and error lines they
 * compare. Shift records pile up over the races of one test, so a test that compares races clears
 * them in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "car/drivetrain_settings.h"
#include "engine/assets/asset_database.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "game/balance/balance_lab.h"
#include "game/game_assets.h"
#include "game/sim/driver_profile.h"
#include "game/sim/race_run.h"
#include "game/sim/temporary_folder.h"
#include "redline_run.h"
#include "tests/param_name.h"

namespace game {
namespace {

using ::testing::Each;
using ::testing::Ge;
using ::testing::HasSubstr;

const std::string kAssets = REDLINE_TEST_ASSETS;

/// One race of the real gameplay scene with a profile at the wheel, and the revs at every
/// accepted upshift (its backfire) and the count of upshift presses.
class ProfileRace : public ::testing::Test {
protected:
    ProfileRace() {
        // The assets have to be loaded before the events can be fetched from db and subscribed to.
        LoadGameAssets(db, kAssets);
        using engine::Action;
        db.Get<framework::GameEvent>("_engineBackfire")
            .AddListener(Action<>::Of<&ProfileRace::OnShift>(this));
        db.Get<framework::GameEvent>("_onUpshift")
            .AddListener(Action<>::Of<&ProfileRace::OnTap>(this));
    }
    // The actions point at this object, so they are taken off again while db is still alive:
    // members are destroyed only after this body.
    ~ProfileRace() override {
        using engine::Action;
        db.Get<framework::GameEvent>("_engineBackfire")
            .RemoveListener(Action<>::Of<&ProfileRace::OnShift>(this));
        db.Get<framework::GameEvent>("_onUpshift")
            .RemoveListener(Action<>::Of<&ProfileRace::OnTap>(this));
    }

    // May be called several times in one test; shiftRpms and tapFrames are appended to, never
    // reset here.
    RaceRunResult Race(const DriverProfile& profile, int race = 1, uint64_t seed = 3) {
        RaceRunSetup setup;
        setup.race = race;
        setup.seed = seed;
        setup.dataDir = folder.Path();
        setup.profile = profile;
        // The callback keeps the latest frame number for OnTap, which has no access to the app.
        return RunRace(db, setup,
                       [this](engine::App& app, double) { frame = app.GetTime().FrameCount(); });
    }

    // Reads the revs while the backfire is being raised, so the value is the one at the shift
    // itself.
    void OnShift() { shiftRpms.push_back(db.Get<framework::FloatVariable>("_engineRPM").Value()); }
    // Books the tap one frame after the last one the callback saw. The offset is the same for
    // every tap and cancels out in the differences the test compares.
    void OnTap() { tapFrames.push_back(frame + 1); }

    const car::DrivetrainSettings& Drivetrain() const {
        return db.Get<car::DrivetrainSettings>("player");
    }
    float Max() const { return static_cast<float>(Drivetrain().MaxEngineRPM()); }

    // Declared before db, so the capture is in place while the constructor loads the assets and is
    // destroyed after db.
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    TemporaryFolder folder{"redline-balance-test"};
    std::vector<float> shiftRpms;
    std::vector<int64_t> tapFrames;
    int64_t frame = 0;
};

TEST_F(ProfileRace, GoodLaunchesPerfectlyAndShiftsInTheMiddleOfEveryGreenWindow) {
    const RaceRunResult run = Race(GoodProfile(Drivetrain()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.launch, LaunchOutcome::Perfect);
    EXPECT_TRUE(run.playerWon);
    // Fatal, since the loop would pass without checking anything if there were no shifts.
    ASSERT_GE(shiftRpms.size(), 3u);  // the line comes before the top gear is needed
    for (size_t i = 0; i < shiftRpms.size(); ++i) {
        // The first recorded shift leaves gear 1, so entry i belongs to gear i + 1. A window of
        // 6500 to 7500 would accept 7000 up to but not including 7500.
        const engine::Vector2 green =
            Drivetrain().GetGear(static_cast<int>(i) + 1)->gearPerfectChangeRange;
        EXPECT_GE(shiftRpms[i], (green.x + green.y) / 2.0f) << "gear " << i + 1;
        EXPECT_LT(shiftRpms[i], green.y) << "gear " << i + 1;  // before the limiter
    }
}

TEST_F(ProfileRace, SloppyNeverRevsAndShiftsOnlyOnTheLimiter) {
    const RaceRunResult run = Race(SloppyProfile(Drivetrain()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.launch, LaunchOutcome::TooSlow);
    ASSERT_GE(shiftRpms.size(), 3u);
    EXPECT_THAT(shiftRpms, Each(Ge(Max())));  // the bounce has climbed back to the maximum
}

TEST_F(ProfileRace, TheMasherOverRevsAndTapsEveryTenthOfASecond) {
    const RaceRunResult run = Race(MasherProfile());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.launch, LaunchOutcome::TooMuchRPM);
    ASSERT_GT(tapFrames.size(), 50u);
    // Six frames make a tenth of a second at 60 frames a second. The gap must be exact for every
    // pair, also for taps that shift nothing.
    for (size_t i = 1; i < tapFrames.size(); ++i)
        EXPECT_EQ(tapFrames[i] - tapFrames[i - 1], 6) << i;
    // Taps while the launch still drives the car change nothing; after it every tap above half
    // the maximum revs shifts, far below the green.
    ASSERT_FALSE(shiftRpms.empty());
    // The first shift comes before the green window of gear 1 even begins.
    EXPECT_LT(shiftRpms.front(), Drivetrain().GetGear(1)->gearPerfectChangeRange.x);
}

TEST_F(ProfileRace, TheHumanShiftsLaterThanGoodByDrawsThatRepeatWithTheSeed) {
    const RaceRunResult good = Race(GoodProfile(Drivetrain()), 3, 11);
    const std::vector<float> goodShifts = shiftRpms;
    // Without this the second race's shifts would follow the first's and the comparison by index
    // would be wrong.
    shiftRpms.clear();
    const RaceRunResult human = Race(HumanProfile(Drivetrain()), 3, 11);
    const std::vector<float> humanShifts = shiftRpms;
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(humanShifts.size(), goodShifts.size());
    for (size_t i = 0; i < humanShifts.size(); ++i) EXPECT_GT(humanShifts[i], goodShifts[i]) << i;
    ASSERT_TRUE(good.finished);
    shiftRpms.clear();
    const RaceRunResult again = Race(HumanProfile(Drivetrain()), 3, 11);
    // Exact equality is meant: the same seed has to repeat the race in full, even though other
    // races have already run on this database.
    EXPECT_EQ(again.playerTime, human.playerTime);
    EXPECT_EQ(shiftRpms, humanShifts);
}

TEST(DriverProfileTest, ShiftRevsGoByGearIdAndTheLastCoversTheGearsAbove) {
    DriverProfile profile = RuleProfile("rules", 5000.0f, 7000.0f);
    // A single shift RPM serves every gear.
    EXPECT_EQ(profile.ShiftRpm(1), 7000.0f);
    EXPECT_EQ(profile.ShiftRpm(5), 7000.0f);
    // Entry 0 is for gear 1. Gear 2 takes 6500, and gear 3, which has no entry of its own, takes
    // the last one.
    profile.shiftRpms = {6000.0f, 6500.0f};
    EXPECT_EQ(profile.ShiftRpm(2), 6500.0f);
    EXPECT_EQ(profile.ShiftRpm(3), 6500.0f);
    // Gear ids start at 1, so 0 has no shift RPM; neither has a profile without shift revs, as the
    // next line shows.
    EXPECT_EQ(profile.ShiftRpm(0), std::nullopt);
    EXPECT_EQ(RuleProfile("launch only", 5000.0f, std::nullopt).ShiftRpm(1), std::nullopt);
}

TEST(BalanceLabTest, ResultsDoNotDependOnTheNumberOfThreads) {
    engine::LogCapture quiet;
    std::vector<RaceRunSetup> setups;
    // Two races by three seeds make six setups, race by race: index 0 is race 1 and index 3 is
    // race 6, both with seed 1.
    for (int race : {1, 6})
        for (uint64_t seed : {1u, 2u, 3u}) {
            RaceRunSetup setup;
            setup.race = race;
            setup.seed = seed;
            setup.profile = RuleProfile("rules", 6000.0f, 7600.0f);
            setups.push_back(setup);
        }
    const std::vector<RaceRunResult> one = RunRaces(setups, kAssets, 1);
    const std::vector<RaceRunResult> three = RunRaces(setups, kAssets, 3);
    ASSERT_EQ(one.size(), setups.size());
    for (size_t i = 0; i < setups.size(); ++i) {
        EXPECT_TRUE(one[i].finished);
        // Compared exactly, since a thread count that changed even the last bit would mean that
        // races influence each other.
        EXPECT_EQ(one[i].playerTime, three[i].playerTime) << i;
        EXPECT_EQ(one[i].opponentTime, three[i].opponentTime) << i;
    }
    EXPECT_NE(one[0].opponentTime, one[3].opponentTime);  // another race, another opponent
}

TEST(BalanceLabTest, TheBestCellIsTheFastestFinishedOneAndTiesGoToTheFirst) {
    LaunchShiftGrid grid;
    grid.launchRpms = {0.0f, 1000.0f};
    grid.shiftRpms = {4000.0f, 5000.0f, 6000.0f};
    grid.seconds = {-1.0f, 12.0f, 11.0f,  //
                    11.0f, 13.0f, -1.0f};
    // The time 11.0 stands at (0, 2) and at (1, 0), and the earlier one wins. The -1 entries are
    // the smallest numbers but mark unfinished races, so they must not count as the fastest.
    EXPECT_EQ(BestCell(grid), std::make_pair(size_t{0}, size_t{2}));
}

using testing::Outcome;
using testing::Redline;

TEST(BalanceLabTest, TheTableHasARowPerRaceAndProfile) {
    // Profiles are asked for as sloppy, good, and two jobs run at once, so the row order below
    // depends on neither.
    const Outcome run = Redline({"balance", "--assets", kAssets, "--races", "1,6", "--seeds", "2",
                                 "--profiles", "sloppy,good", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Two lines of table head plus two races by two profiles.
    ASSERT_EQ(rows.size(), 6u) << run.out;
    EXPECT_EQ(rows[0], "| race | profile | wins | mean time | mean margin | best | worst |");
    // The lab's order of profiles, whatever the order asked for.
    EXPECT_THAT(rows[2], ::testing::StartsWith("| 1 | good | 2 / 2 | "));
    EXPECT_THAT(rows[3], ::testing::StartsWith("| 1 | sloppy | "));
    // Two seeds per race give the "/ 2"; sloppy loses both against race 6.
    EXPECT_THAT(rows[5], ::testing::StartsWith("| 6 | sloppy | 0 / 2 | "));
}

// Arguments that must be refused and a piece of the message that names the option at fault.
struct BadBalance {
    std::vector<std::string> args;
    const char* fragment;
};

void PrintTo(const BadBalance& c, std::ostream* os) {
    // Joins the arguments with spaces.
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class BalanceArgumentsTest : public ::testing::TestWithParam<BadBalance> {};

TEST_P(BalanceArgumentsTest, BadOptionsExitTwoWithOneLine) {
    std::vector<std::string> args = {"balance"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome run = Redline(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().fragment));
    // Exactly one line break: a single message, with no usage text after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

// The race lists cover a number below the range, a range that runs past the last race, a
// descending range, an empty item and plain text. In "good,fast" only the unknown name is quoted,
// not the whole list.
INSTANTIATE_TEST_SUITE_P(
    Table, BalanceArgumentsTest,
    ::testing::Values(
        BadBalance{{"--races", "0"}, "--races: \"0\" is not a list of races"},
        BadBalance{{"--races", "1-7"},
                   "--races: 7 is not a race of the stage (the stage has races 1 to 6)"},
        BadBalance{{"--races", "4-2"}, "--races: \"4-2\""},
        BadBalance{{"--races", "1,,2"}, "--races: \"1,,2\""},
        BadBalance{{"--races", "abc"}, "--races: \"abc\""}, BadBalance{{"--seeds", "0"}, "--seeds"},
        BadBalance{{"--seeds", "many"}, "--seeds"},
        BadBalance{{"--profiles", "good,fast"}, "--profiles: \"fast\" is not a driver"},
        BadBalance{{"--profiles", ""}, "--profiles: \"\" is not a driver"},
        BadBalance{{"--jobs", "0"}, "--jobs"}, BadBalance{{"--grid", "7"}, "--grid"},
        BadBalance{{"--plot", "grid.jpg"}, "--plot: \"grid.jpg\" is not a FILE.png"},
        BadBalance{{"--bogus"}, "--bogus"}),
    redline_testing::PrintedName{});

}  // namespace
}  // namespace game
