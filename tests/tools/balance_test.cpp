#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "car/drivetrain_settings.h"
#include "car/gear_so.h"
#include "engine/assets/asset_database.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "game/game_assets.h"
#include "game/sim/driver_profile.h"
#include "tests/desktop/redline_run.h"
#include "tests/param_name.h"
#include "tools/balance/balance_lab.h"
#include "tools/sim/race_run.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

using ::testing::Each;
using ::testing::Ge;
using ::testing::HasSubstr;

const std::string kAssets = REDLINE_TEST_ASSETS;

/// One race of the real gameplay scene with a profile at the wheel: the revs at every accepted
/// upshift (its backfire), the frames of the upshift and throttle presses and releases (each
/// heard in the frame after the driver's finger moved), and what the driver could see in every
/// frame.
class ProfileRace : public ::testing::Test {
protected:
    /// What the needle, the countdown and the gear slot showed at the end of a frame.
    struct Seen {
        float needle;
        bool countingDown;
        int gear;  // 0: none in the slot
    };

    ProfileRace() {
        LoadGameAssets(db, kAssets);
        using engine::Action;
        db.Get<framework::GameEvent>("_engineBackfire")
            .AddListener(Action<>::Of<&ProfileRace::OnShift>(this));
        db.Get<framework::GameEvent>("_onUpshift")
            .AddListener(Action<>::Of<&ProfileRace::OnTap>(this));
        db.Get<framework::GameEvent>("_onThrottleButtonPressed")
            .AddListener(Action<>::Of<&ProfileRace::OnPress>(this));
        db.Get<framework::GameEvent>("_onThrottleButtonReleased")
            .AddListener(Action<>::Of<&ProfileRace::OnRelease>(this));
    }
    ~ProfileRace() override {
        using engine::Action;
        db.Get<framework::GameEvent>("_engineBackfire")
            .RemoveListener(Action<>::Of<&ProfileRace::OnShift>(this));
        db.Get<framework::GameEvent>("_onUpshift")
            .RemoveListener(Action<>::Of<&ProfileRace::OnTap>(this));
        db.Get<framework::GameEvent>("_onThrottleButtonPressed")
            .RemoveListener(Action<>::Of<&ProfileRace::OnPress>(this));
        db.Get<framework::GameEvent>("_onThrottleButtonReleased")
            .RemoveListener(Action<>::Of<&ProfileRace::OnRelease>(this));
    }

    RaceRunResult Race(const DriverProfile& profile, int race = 1, uint64_t seed = 3) {
        shiftRpms.clear();
        tapFrames.clear();
        pressFrames.clear();
        releaseFrames.clear();
        seen.clear();
        RaceRunSetup setup;
        setup.race = race;
        setup.seed = seed;
        setup.dataDir = folder.Path();
        setup.profile = profile;
        const auto& needle = db.Get<framework::FloatVariable>("_engineRPM");
        const auto& counting = db.Get<framework::BoolVariable>("_isLaunchCountingDown");
        const auto& slot = db.Get<car::GearSO>("_currentGear");
        return RunRace(db, setup, [&](engine::App& app, double) {
            frame = app.GetTime().FrameCount();
            if (seen.empty()) firstFrame = frame;
            seen.push_back({needle.Value(), counting.Value(), slot.gear ? slot.gear->gearId : 0});
        });
    }

    void OnShift() { shiftRpms.push_back(db.Get<framework::FloatVariable>("_engineRPM").Value()); }
    void OnTap() { tapFrames.push_back(frame + 1); }
    void OnPress() { pressFrames.push_back(frame + 1); }
    void OnRelease() { releaseFrames.push_back(frame + 1); }

    const Seen& At(int64_t f) const { return seen.at(static_cast<size_t>(f - firstFrame)); }

    const car::DrivetrainSettings& Drivetrain() const {
        return db.Get<car::DrivetrainSettings>("player");
    }
    float Max() const { return static_cast<float>(Drivetrain().MaxEngineRPM()); }

    engine::LogCapture quiet;
    engine::AssetDatabase db;
    TemporaryFolder folder{"redline-balance-test"};
    std::vector<float> shiftRpms;
    std::vector<int64_t> tapFrames;
    std::vector<int64_t> pressFrames;
    std::vector<int64_t> releaseFrames;
    std::vector<Seen> seen;  // seen[0] is the frame firstFrame
    int64_t firstFrame = 0;
    int64_t frame = 0;
};

// A person's reaction, 0.15 to 0.25 s, in frames of 1/60 s: the frames from the one in which the
// needle crossed its point to the one in which the finger moved.
constexpr int64_t kSoonest = 9;
constexpr int64_t kLatest = 15;

TEST_F(ProfileRace, GoodLaunchesPerfectlyAndShiftsInTheUpperHalfOfEveryGreenWindow) {
    const RaceRunResult run = Race(GoodProfile(Drivetrain()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.launch, LaunchOutcome::Perfect);
    EXPECT_TRUE(run.playerWon);
    ASSERT_GE(shiftRpms.size(), 3u);  // the line comes before the top gear is needed
    for (size_t i = 0; i < shiftRpms.size(); ++i) {
        const engine::Vector2 green =
            Drivetrain().GetGear(static_cast<int>(i) + 1)->gearPerfectChangeRange;
        EXPECT_GE(shiftRpms[i], green.x + (green.y - green.x) * 0.75f) << "gear " << i + 1;
        EXPECT_LT(shiftRpms[i], green.y) << "gear " << i + 1;  // before the limiter
        EXPECT_EQ(run.playerSlip.shifts[i].judgement, car::ShiftJudgement::Perfect) << i;
    }
}

// In the countdown the reactor presses once the needle is below the perfect-start window and
// lets go once it is past the window's middle, each a reaction after the needle got there.
TEST_F(ProfileRace, TheReactorFeathersTheThrottleAReactionAfterTheNeedleCrossesEachPoint) {
    const RaceRunResult run = Race(ReactorProfile(Drivetrain()));
    ASSERT_TRUE(run.finished);
    const engine::Vector2 window = Drivetrain().PerfectStartRPMRate();
    const float middle = (window.x + window.y) / 2.0f;
    std::vector<std::pair<int64_t, bool>> actions;  // heard in this frame; a press or a release
    for (int64_t f : pressFrames) actions.emplace_back(f, true);
    for (int64_t f : releaseFrames) actions.emplace_back(f, false);
    std::sort(actions.begin(), actions.end());

    int64_t since = firstFrame;  // the needle stands at 0, below the window, from the start
    bool press = true;
    std::set<int64_t> delays;
    int feathered = 0;
    for (const auto& [heard, pressed] : actions) {
        const int64_t moved = heard - 1;
        if (!At(moved).countingDown) break;  // the launch lets go at once
        SCOPED_TRACE(::testing::Message()
                     << (pressed ? "press" : "release") << " heard in frame " << heard);
        ASSERT_EQ(pressed, press) << "presses and releases alternate, a press first";
        int64_t crossed = since;
        while (crossed < moved &&
               !(press ? At(crossed).needle < window.x : At(crossed).needle >= middle))
            ++crossed;
        EXPECT_GE(moved - crossed, kSoonest);
        EXPECT_LE(moved - crossed, kLatest);
        delays.insert(moved - crossed);
        since = heard;
        press = !press;
        ++feathered;
    }
    EXPECT_GE(feathered, 6);  // the countdown is long enough for a few swings of the needle
    EXPECT_GT(delays.size(), 2u) << "each delay is drawn afresh";
}

// After the launch the reactor taps a reaction after the needle climbed into the gear's green,
// which lasts longer than any reaction: every shift is perfect and no tap is wasted. Seed 40's
// launch is over-revved into first gear's green, where the needle stands while the car pulls
// away and no tap counts: the reactor waits for it to climb back in.
TEST_F(ProfileRace, TheReactorTapsAReactionAfterTheNeedleClimbsIntoEachGreen) {
    for (const uint64_t seed : {5u, 40u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const RaceRunResult run = Race(ReactorProfile(Drivetrain()), 4, seed);
        ASSERT_TRUE(run.finished);
        if (seed == 40) {
            ASSERT_EQ(run.launch, LaunchOutcome::TooMuchRPM) << "the fixture no longer over-revs";
            ASSERT_GE(run.playerSlip.launchRPM, Drivetrain().GetGear(1)->gearPerfectChangeRange.x);
        }
        ASSERT_GE(tapFrames.size(), 3u);
        ASSERT_EQ(run.playerSlip.shifts.size(), tapFrames.size());
        for (size_t i = 0; i < tapFrames.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "tap " << i + 1);
            const int64_t moved = tapFrames[i] - 1;
            const int gear = At(moved).gear;
            ASSERT_GT(gear, 0);
            const float green = Drivetrain().GetGear(gear)->gearPerfectChangeRange.x;
            // The last frame of this gear with the needle below the green; the climb is the next.
            int64_t below = moved;
            while (below > firstFrame && !(At(below).gear == gear && At(below).needle < green))
                --below;
            ASSERT_EQ(At(below).gear, gear) << "tapped without the needle climbing into the green";
            EXPECT_GE(moved - (below + 1), kSoonest);
            EXPECT_LE(moved - (below + 1), kLatest);
            EXPECT_EQ(run.playerSlip.shifts[i].fromGear, gear);
            EXPECT_EQ(run.playerSlip.shifts[i].judgement, car::ShiftJudgement::Perfect);
        }
    }
}

TEST_F(ProfileRace, TheReactorsDelaysComeFromAGeneratorOfItsOwnSeededByTheRace) {
    const RaceRunResult first = Race(ReactorProfile(Drivetrain()), 2, 8);
    const std::vector<int64_t> presses = pressFrames, taps = tapFrames;
    const RaceRunResult again = Race(ReactorProfile(Drivetrain()), 2, 8);
    EXPECT_EQ(pressFrames, presses);
    EXPECT_EQ(tapFrames, taps);
    EXPECT_EQ(again.playerTime, first.playerTime);
    Race(ReactorProfile(Drivetrain()), 2, 9);
    EXPECT_NE(pressFrames, presses) << "another race seed, other draws";
    // The shared generator is the race's: the opponent draws what it draws behind good.
    const RaceRunResult good = Race(GoodProfile(Drivetrain()), 2, 8);
    EXPECT_EQ(first.opponentSlip.reaction, good.opponentSlip.reaction);
    EXPECT_EQ(first.opponentSlip.drawnShiftPoints, good.opponentSlip.drawnShiftPoints);
    EXPECT_EQ(first.opponentTime, good.opponentTime);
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
    for (size_t i = 1; i < tapFrames.size(); ++i)
        EXPECT_EQ(tapFrames[i] - tapFrames[i - 1], 6) << i;
    // Taps while the launch still drives the car change nothing; after it every tap above half
    // the maximum revs shifts: the first at the revs the launch hands over, each later one far
    // below its gear's green.
    ASSERT_GE(shiftRpms.size(), 3u);
    for (size_t i = 1; i < shiftRpms.size(); ++i)
        EXPECT_LT(shiftRpms[i],
                  Drivetrain().GetGear(static_cast<int>(i) + 1)->gearPerfectChangeRange.x)
            << "gear " << i + 1;
}

TEST_F(ProfileRace, TheHumanShiftsLaterThanGoodByDrawsThatRepeatWithTheSeed) {
    const RaceRunResult good = Race(GoodProfile(Drivetrain()), 3, 11);
    const std::vector<float> goodShifts = shiftRpms;
    const RaceRunResult human = Race(HumanProfile(Drivetrain()), 3, 11);
    const std::vector<float> humanShifts = shiftRpms;
    ASSERT_EQ(humanShifts.size(), goodShifts.size());
    // Later: at higher revs than good, or so late that the limiter had the engine, whose bounce
    // may show fewer revs.
    for (size_t i = 0; i < humanShifts.size(); ++i)
        EXPECT_TRUE(humanShifts[i] > goodShifts[i] ||
                    human.playerSlip.shifts[i].judgement == car::ShiftJudgement::Late)
            << i << ": " << humanShifts[i] << " against good's " << goodShifts[i];
    ASSERT_TRUE(good.finished);
    const RaceRunResult again = Race(HumanProfile(Drivetrain()), 3, 11);
    EXPECT_EQ(again.playerTime, human.playerTime);
    EXPECT_EQ(shiftRpms, humanShifts);
}

TEST(DriverProfileTest, ShiftRevsGoByGearIdAndTheLastCoversTheGearsAbove) {
    DriverProfile profile = RuleProfile("rules", 5000.0f, 7000.0f);
    EXPECT_EQ(profile.ShiftRpm(1), 7000.0f);
    EXPECT_EQ(profile.ShiftRpm(5), 7000.0f);
    profile.shiftRpms = {6000.0f, 6500.0f};
    EXPECT_EQ(profile.ShiftRpm(2), 6500.0f);
    EXPECT_EQ(profile.ShiftRpm(3), 6500.0f);
    EXPECT_EQ(profile.ShiftRpm(0), std::nullopt);
    EXPECT_EQ(RuleProfile("launch only", 5000.0f, std::nullopt).ShiftRpm(1), std::nullopt);
}

TEST(BalanceLabTest, ResultsDoNotDependOnTheNumberOfThreads) {
    engine::LogCapture quiet;
    std::vector<RaceRunSetup> setups;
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
    EXPECT_EQ(BestCell(grid), std::make_pair(size_t{0}, size_t{2}));
}

using testing::Outcome;
using testing::Redline;

TEST(BalanceLabTest, TheTableHasARowPerRaceAndProfileThenTheTimeInEachGreen) {
    const Outcome run = Redline({"balance", "--assets", kAssets, "--races", "1,6", "--seeds", "2",
                                 "--profiles", "sloppy,reactor,good", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 15u) << run.out;
    EXPECT_EQ(
        rows[0],
        "| race | profile | wins | mean time | mean margin | best | worst | perfect shifts |");
    // The lab's order of profiles, whatever the order asked for.
    EXPECT_THAT(rows[2], ::testing::StartsWith("| 1 | good | 2 / 2 | "));
    EXPECT_THAT(rows[2], ::testing::EndsWith(" s | 100.0 % |"));
    EXPECT_THAT(rows[3], ::testing::StartsWith("| 1 | sloppy | "));
    EXPECT_THAT(rows[3], ::testing::EndsWith(" s | 0.0 % |"));  // every shift from the limiter
    EXPECT_THAT(rows[4], ::testing::StartsWith("| 1 | reactor | 2 / 2 | "));
    EXPECT_THAT(rows[7], ::testing::StartsWith("| 6 | reactor | "));
    EXPECT_EQ(rows[8], "");
    EXPECT_EQ(rows[9], "| gear | green | in the green at a perfect launch |");
    EXPECT_THAT(rows[11],
                ::testing::MatchesRegex("\\| 1 \\| [0-9]+ to 8000 RPM \\| 0\\.[0-9]{2} s \\|"));
    EXPECT_THAT(rows[14], ::testing::StartsWith("| 4 | "));
}

// The share of perfect shifts is the time slips' judgements counted over the row's races: here
// the masher's, some perfect and some early, against what the sim's slips say of the same races.
TEST(BalanceLabTest, TheShareOfPerfectShiftsCountsTheSlipsJudgementsOverEverySeed) {
    const Outcome lab = Redline({"balance", "--assets", kAssets, "--races", "2", "--seeds", "3",
                                 "--profiles", "masher", "--json"});
    ASSERT_EQ(lab.status, 0) << lab.err;
    int shifts = 0, perfect = 0;
    for (const char* seed : {"1", "2", "3"}) {
        const Outcome sim = Redline({"sim", "--assets", kAssets, "--race", "2", "--seed", seed,
                                     "--profile", "masher", "--json"});
        ASSERT_EQ(sim.status, 0) << sim.err;
        const nlohmann::json slip = nlohmann::json::parse(sim.out)["slip"]["player"];
        for (const auto& shift : slip["shifts"]) {
            ++shifts;
            if (shift["judgement"] == "perfect") ++perfect;
        }
    }
    ASSERT_GT(perfect, 0);
    ASSERT_LT(perfect, shifts);
    const auto row = nlohmann::json::parse(lab.out)["rows"][0];
    EXPECT_EQ(row["shifts"], shifts);
    EXPECT_EQ(row["perfectShifts"], perfect);
    EXPECT_DOUBLE_EQ(row["perfectShiftShare"].get<double>(), static_cast<double>(perfect) / shifts);
}

struct BadBalance {
    std::vector<std::string> args;
    const char* fragment;
};

void PrintTo(const BadBalance& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class BalanceArgumentsTest : public ::testing::TestWithParam<BadBalance> {};

TEST_P(BalanceArgumentsTest, BadOptionsExitTwoWithOneLine) {
    std::vector<std::string> args = {"balance"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome run = Redline(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().fragment));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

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
