#include "car/car_start_sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "drivetrain_fixture.h"

namespace car::testing {
namespace {

using ::testing::ElementsAre;

// The test drivetrain revs 62.5 RPM per held frame and loses 31.25 per released one; first gear
// gives 200 RPM per speed unit and pulls 20 per second (0.3125 per frame).
class CarStartSequenceTest : public ::testing::Test {
protected:
    void Load() {
        rig.Load(true);
        rig.log.entries.clear();
    }

    /// Runs the countdown: a positive count holds the throttle for that many frames, a negative
    /// one releases it.
    void Rev(const std::vector<int>& script) {
        rig.isLaunchCountingDown.SetValue(true);
        for (int frames : script) {
            if (frames > 0)
                rig.onThrottleButtonPressed.Raise();
            else
                rig.onThrottleButtonReleased.Raise();
            rig.RunFrames(std::abs(frames));
        }
        rig.onThrottleButtonReleased.Raise();
    }

    /// Ends the countdown the way the countdown display does: the flag first, then the event.
    void Launch() {
        rig.isLaunchCountingDown.SetValue(false);
        rig.onLaunchCountdownCompleted.Raise();
    }

    /// Frames until the sequence has removed itself, or -1 when it is still there after limit.
    int RunUntilHandOver(int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            rig.RunFrames(1);
            if (!rig.StartSequence()) return n;
        }
        return -1;
    }

    CarStartSequence& Start() { return *rig.StartSequence(); }

    CarRig rig;
};

// --- Before the launch -----------------------------------------------------------------------

TEST_F(CarStartSequenceTest, WaitingItPublishesZeroAndTheThrottleDoesNotRevTheEngine) {
    Load();
    rig.onThrottleButtonPressed.Raise();
    EXPECT_TRUE(Start().IsThrottleButtonPressed());
    rig.RunFrames(10);
    rig.onThrottleButtonReleased.Raise();
    EXPECT_FALSE(Start().IsThrottleButtonPressed());
    rig.RunFrames(5);
    EXPECT_EQ(rig.log.Values("rpm"), std::vector<float>(15, 0.0f));
    EXPECT_FALSE(rig.engine->IsEngineRunning());
}

struct RevCase {
    const char* what;
    std::vector<int> script;
    float rpm;
};

void PrintTo(const RevCase& c, std::ostream* os) {
    *os << c.what;
}

class CarStartSequenceRevTest : public CarStartSequenceTest,
                                public ::testing::WithParamInterface<RevCase> {};

TEST_P(CarStartSequenceRevTest, TheThrottleRevsWithinZeroAndTheMaximum) {
    Load();
    Rev(GetParam().script);
    EXPECT_EQ(Start().GetRPM(), GetParam().rpm);
    ASSERT_FALSE(rig.log.Values("rpm").empty());
    EXPECT_EQ(rig.log.Values("rpm").back(), GetParam().rpm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarStartSequenceRevTest,
    ::testing::Values(RevCase{"holding adds the increase rate", {10}, 625.0f},
                      RevCase{"releasing takes off the decrease rate", {10, -4}, 500.0f},
                      RevCase{"released it stops at zero", {1, -10}, 0.0f},
                      RevCase{"held long enough it stops at the maximum", {200}, kMaxRPM}));

// --- Judging the launch ----------------------------------------------------------------------

enum class Outcome { Perfect, TooSlow, TooMuch };

float Above(float v) {
    return std::nextafter(v, std::numeric_limits<float>::infinity());
}
float Below(float v) {
    return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

struct JudgeCase {
    const char* what;
    engine::Vector2 window;
    std::vector<int> script;
    Outcome outcome;
    float acceleration;
};

void PrintTo(const JudgeCase& c, std::ostream* os) {
    *os << c.what;
}

class CarStartSequenceJudgeTest : public CarStartSequenceTest,
                                  public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(CarStartSequenceJudgeTest, TheRevsAtZeroDecideTheOutcome) {
    const JudgeCase& c = GetParam();
    rig.drivetrain.perfectStartRPMRate = c.window;
    Load();
    Rev(c.script);
    EXPECT_EQ(Start().Launch(), std::nullopt);
    const float revs = Start().GetRPM();
    Launch();
    EXPECT_TRUE(Start().CarHasStarted());
    const car::LaunchJudgement judged[] = {car::LaunchJudgement::Perfect,
                                           car::LaunchJudgement::TooSlow,
                                           car::LaunchJudgement::TooMuch};
    EXPECT_EQ(Start().Launch(), judged[static_cast<int>(c.outcome)]);
    EXPECT_EQ(Start().LaunchRPM(), revs);
    EXPECT_EQ(Start().PerfectStart(), c.outcome == Outcome::Perfect);
    EXPECT_EQ(Start().TooSlowStart(), c.outcome == Outcome::TooSlow);
    EXPECT_EQ(Start().TooMuchRPMStart(), c.outcome == Outcome::TooMuch);
    EXPECT_EQ(Start().CurrentAcceleration(), c.acceleration);
    // First gear is in the slot when the launch announces it.
    const auto changes = rig.log.Of("gearChanged");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].slot, rig.GearById(1));
}

// 80 held frames give exactly 5000 RPM.
const JudgeCase kJudgeCases[] = {
    {"exactly the lower bound is perfect", {5000.0f, 6000.0f}, {80}, Outcome::Perfect, 0.0f},
    {"exactly the upper bound is perfect", {4000.0f, 5000.0f}, {80}, Outcome::Perfect, 0.0f},
    {"just below the lower bound is too slow",
     {Above(5000.0f), 6000.0f},
     {80},
     Outcome::TooSlow,
     20.0f * (5000.0f / Above(5000.0f))},
    {"just above the upper bound is too much",
     {4000.0f, Below(5000.0f)},
     {80},
     Outcome::TooMuch,
     15.0f},
    {"never touching the throttle is too slow without acceleration",
     {5000.0f, 6000.0f},
     {-30},
     Outcome::TooSlow,
     0.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, CarStartSequenceJudgeTest, ::testing::ValuesIn(kJudgeCases));

// --- Pulling away and the hand-over ----------------------------------------------------------

struct PullAwayCase {
    const char* what;
    std::vector<int> script;
    int frames;
    float speed;
    float rpm;
};

void PrintTo(const PullAwayCase& c, std::ostream* os) {
    *os << c.what;
}

class CarStartSequencePullAwayTest : public CarStartSequenceTest,
                                     public ::testing::WithParamInterface<PullAwayCase> {};

TEST_P(CarStartSequencePullAwayTest, EachOutcomeHandsOverWithTheSpeedAndRpmItReached) {
    const PullAwayCase& c = GetParam();
    Load();
    Rev(c.script);
    Launch();
    rig.log.entries.clear();
    EXPECT_EQ(RunUntilHandOver(), c.frames);
    EXPECT_EQ(rig.carSpeed.Value(), c.speed);
    EXPECT_EQ(rig.engine->GetRPM(), c.rpm);
    EXPECT_TRUE(rig.engine->IsEngineRunning());
    EXPECT_EQ(rig.currentGear.gear, rig.GearById(1));
    EXPECT_EQ(rig.log.Values("rpm").back(), c.rpm);
    EXPECT_EQ(rig.log.Count("gearChanged"), 0);  // announced at the launch, not at the hand-over

    // The engine goes on from exactly there.
    rig.RunFrames(1);
    EXPECT_EQ(rig.carSpeed.Value(), c.speed + 0.3125f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarStartSequencePullAwayTest,
    ::testing::Values(
        // 0.46875 speed per frame against revs sinking 10.9375 per frame from 5000.
        PullAwayCase{"perfect: 1.5 times first gear until the gear rpm meets the revs",
                     {80},
                     48,
                     22.5f,
                     4475.0f},
        // The acceleration climbs 0.3125 per frame from 0 to 20; the revs are the gear RPM.
        PullAwayCase{"too slow from zero: first gear's pull is reached in one second",
                     {-1},
                     64,
                     10.15625f,
                     2031.25f},
        // From 10 to 20 in half a second; the sinking revs stay above the gear RPM.
        PullAwayCase{"too slow from half the window: half a second", {40}, 32, 7.578125f, 2150.0f},
        // Pinned at 8000: 0.234375 speed per frame against revs sinking 6.25 per frame, unclamped.
        PullAwayCase{"too much: three quarters of first gear until the gear rpm meets the revs",
                     {200},
                     151,
                     35.390625f,
                     7056.25f}));

TEST_F(CarStartSequenceTest, TheHandOverFramePublishesTheSequenceRpmLast) {
    Load();
    Rev({80});
    Launch();
    ASSERT_EQ(RunUntilHandOver(), 48);
    // Its own step, the engine's take-over, then its publication.
    EXPECT_THAT(rig.log.LinesOfFrame(rig.Frame()),
                ElementsAre("speed 22.5", "speed 22.5", "rpm 4475"));
}

TEST_F(CarStartSequenceTest, OnceRemovedItIgnoresTheCountdownAndTheThrottle) {
    Load();
    Rev({80});
    Launch();
    ASSERT_GT(RunUntilHandOver(), 0);
    rig.log.entries.clear();
    rig.currentGear.gear = rig.GearById(2);
    rig.isLaunchCountingDown.SetValue(true);
    rig.onThrottleButtonPressed.Raise();
    rig.onLaunchCountdownCompleted.Raise();
    EXPECT_EQ(rig.currentGear.gear, rig.GearById(2));
    EXPECT_EQ(rig.log.Count("gearChanged"), 0);
    rig.RunFrames(5);
    EXPECT_EQ(rig.log.Count("rpm"), 5);  // the engine's writes alone
}

// Taps of upshift while the launch still drives the car: every outcome hands over exactly as
// without them, and the shifts after the hand-over work as ever.
class CarStartSequenceEarlyUpshiftTest : public CarStartSequenceTest,
                                         public ::testing::WithParamInterface<PullAwayCase> {};

TEST_P(CarStartSequenceEarlyUpshiftTest, TapsBeforeTheHandOverChangeNothing) {
    const PullAwayCase& c = GetParam();
    Load();
    Rev(c.script);
    rig.onUpshift.Raise();  // still counting down
    Launch();
    rig.log.entries.clear();
    int frames = 0;
    while (rig.StartSequence() && frames < 1000) {
        rig.onUpshift.Raise();  // a tap in every frame of the pull-away
        EXPECT_FALSE(rig.engine->IsEngineRunning());
        rig.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(rig.carSpeed.Value(), c.speed);
    EXPECT_EQ(rig.engine->GetRPM(), c.rpm);
    EXPECT_EQ(rig.currentGear.gear, rig.GearById(1));
    EXPECT_EQ(rig.log.Count("backfire"), 0);
    EXPECT_EQ(rig.log.Count("gearChanged"), 0);
    // The launch was the only writer: one speed and one revs line a frame, and the engine's
    // take-over adds its speed in the last frame.
    EXPECT_EQ(rig.log.Count("speed"), c.frames + 1);
    EXPECT_EQ(rig.log.Count("rpm"), c.frames);

    // Above half the maximum revs the next tap engages second gear, announced at both ends.
    while (rig.engine->GetRPM() <= 0.5f * kMaxRPM) rig.RunFrames(1);
    rig.log.entries.clear();
    rig.onUpshift.Raise();
    EXPECT_EQ(rig.log.Count("backfire"), 1);
    EXPECT_EQ(rig.currentGear.gear, nullptr);
    rig.RunFrames(17);  // 0.25 s of engagement at 1/64 s, then the gear is in
    EXPECT_EQ(rig.currentGear.gear, rig.GearById(2));
    EXPECT_EQ(rig.log.Count("gearChanged"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CarStartSequenceEarlyUpshiftTest,
    ::testing::Values(PullAwayCase{"perfect", {80}, 48, 22.5f, 4475.0f},
                      PullAwayCase{"too slow from zero", {-1}, 64, 10.15625f, 2031.25f},
                      PullAwayCase{"too much", {200}, 151, 35.390625f, 7056.25f}));

}  // namespace
}  // namespace car::testing
