/*
 * Runs an EngineController in a headless app one fixed frame at a time and compares what it
 * publishes with exact figures. CarRig builds the car and its shared assets, ControlCar hands over
 * a speed and revs, raising onUpshift asks for the next gear, and RunFrames moves time on.
 * AssetLog records the resulting writes and events in order, so tests clear it after setup to
 * leave just the part under test. The cases go from the stopped engine through driving, upshifts
 * and gear engagement to the rev limiter's bounce.
 */
#include "car/engine_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "drivetrain_fixture.h"
#include "engine/core/random.h"
#include "tests/param_name.h"

namespace car::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// 39.0625 RPM, which a float holds exactly, so multiples of it can be compared with EXPECT_EQ.
constexpr float kRpmStepDown = 2500.0f * kFrameTime;  // an engagement's fall per frame

class EngineControllerTest : public ::testing::Test {
protected:
    // Loads the car without its start sequence, so a test decides when ControlCar is called.
    // Loading writes a zero speed, and clearing the log keeps that entry out of the tests'
    // expectations.
    explicit EngineControllerTest(float frameTime = kFrameTime) : rig(frameTime) {
        rig.Load(false);
        rig.log.entries.clear();
    }

    // The request is handled inside Raise, so its effects can be checked before another frame
    // runs.
    void Upshift() { rig.onUpshift.Raise(); }

    CarRig rig;
};

// --- Creation and the stopped engine ---------------------------------------------------------

TEST(EngineControllerCreationTest, EmptiesTheSlotAndWritesZeroSpeed) {
    // Uses its own rig because the leftovers must be in the assets before Load creates the
    // controller.
    CarRig rig;
    rig.currentGear.gear = rig.GearById(2);  // left over from an earlier race
    rig.carSpeed.SetValue(33.0f);
    rig.log.entries.clear();
    rig.Load(false);
    EXPECT_EQ(rig.currentGear.gear, nullptr);
    EXPECT_THAT(rig.log.Values("speed"), ElementsAre(0.0f));
    // Nine tenths of the 8000 RPM maximum.
    EXPECT_EQ(rig.engine->RevLimiterSmoothingRatePerSecond(), 7200.0f);
    EXPECT_FALSE(rig.engine->IsEngineRunning());
}

TEST_F(EngineControllerTest, BeforeTheHandOverNothingIsPublished) {
    rig.log.entries.clear();
    rig.RunFrames(30);
    EXPECT_TRUE(rig.log.entries.empty());
}

TEST_F(EngineControllerTest, AnUpshiftBeforeTheHandOverChangesNothing) {
    // A non-zero speed makes a stray reset to zero visible.
    rig.carSpeed.SetValue(7.0f);
    rig.log.entries.clear();
    Upshift();
    rig.RunFrames(5);
    EXPECT_FALSE(rig.engine->IsEngineRunning());
    EXPECT_EQ(rig.currentGear.gear, nullptr);
    EXPECT_EQ(rig.engine->EngagingGear(), nullptr);
    EXPECT_EQ(rig.carSpeed.Value(), 7.0f);
    EXPECT_TRUE(rig.log.entries.empty());  // no speed, no revs, no backfire, no gear change
}

// --- Hand-over and driving -------------------------------------------------------------------

TEST_F(EngineControllerTest, ControlCarTakesOverInFirstGearWithoutAnnouncingTheGear) {
    rig.log.entries.clear();
    // The speed is written during the call, but the revs are just stored: GetRPM gives 2000 at
    // once, and their first publication comes with the next frame.
    rig.engine->ControlCar(10.0f, 2000.0f);
    EXPECT_THAT(rig.log.LinesOfFrame(rig.Frame()), ElementsAre("speed 10"));
    EXPECT_TRUE(rig.engine->IsEngineRunning());
    EXPECT_TRUE(rig.engine->IsIncreasingSpeed());
    EXPECT_EQ(rig.currentGear.gear, rig.GearById(1));
    EXPECT_EQ(rig.engine->GetRPM(), 2000.0f);

    rig.RunFrames(1);
    // Speed first, then the revs of the new speed.
    EXPECT_THAT(rig.log.LinesOfFrame(rig.Frame()), ElementsAre("speed 10.3125", "rpm 2062.5"));
}

// First gear: 0 to 40 over 0 to 8000 RPM, 20 per second, so 200 RPM per speed unit.
struct FollowCase {
    const char* what;
    float rpmAtHandOver;
    // One value per frame; the test runs as many frames as there are values here.
    std::vector<float> published;  // from speed 10, which rises by 0.3125 per frame
};

// Googletest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the struct, so it has to stay in the struct's namespace.
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.what;
}

class EngineControllerFollowTest : public EngineControllerTest,
                                   public ::testing::WithParamInterface<FollowCase> {};

TEST_P(EngineControllerFollowTest, RpmFollowsTheGearRpm) {
    rig.engine->ControlCar(10.0f, GetParam().rpmAtHandOver);
    rig.log.entries.clear();
    rig.RunFrames(static_cast<int>(GetParam().published.size()));
    EXPECT_THAT(rig.log.Values("rpm"), ElementsAreArray(GetParam().published));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineControllerFollowTest,
    ::testing::Values(
        FollowCase{"a rise is taken at once", 0.0f, {2062.5f, 2125.0f, 2187.5f}},
        FollowCase{"a fall goes at 15000 per second", 5000.0f, {4765.625f, 4531.25f, 4296.875f}},
        // 2100 - 234.375 sinks below the gear RPM of 2062.5; the next rise lifts it back.
        FollowCase{"a fall past the gear rpm is lifted back next frame",
                   2100.0f,
                   {1865.625f, 2125.0f, 2187.5f}}));

// --- Accepting and refusing upshifts ---------------------------------------------------------

struct ShiftCase {
    const char* what;
    int32_t gearId;
    float rpm;
    int32_t engagedId;  // 0: refused
};

void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.what;
}

class EngineControllerShiftTest : public EngineControllerTest,
                                  public ::testing::WithParamInterface<ShiftCase> {};

// An accepted shift empties the slot, stops the speed gain, backfires once and records the gear
// left and the revs at that moment. A refused one must leave the state and the log untouched.
TEST_P(EngineControllerShiftTest, UpshiftNeedsANextGearAndMoreThanHalfTheMaximumRpm) {
    const ShiftCase& c = GetParam();
    rig.RunFrames(1);
    rig.engine->ControlCar(30.0f, c.rpm);
    // ControlCar starts in first gear, so the slot is overwritten to try the other gears. No frame
    // runs before the upshift, which keeps the revs at exactly the case's value.
    rig.currentGear.gear = rig.GearById(c.gearId);
    rig.log.entries.clear();
    Upshift();
    if (c.engagedId != 0) {
        EXPECT_EQ(rig.engine->EngagingGear(), rig.GearById(c.engagedId));
        EXPECT_EQ(rig.currentGear.gear, nullptr);
        EXPECT_FALSE(rig.engine->IsIncreasingSpeed());
        EXPECT_EQ(rig.log.Count("backfire"), 1);
        EXPECT_EQ(rig.engine->UpshiftCount(), 1);
        EXPECT_EQ(rig.engine->LastUpshift().from, rig.GearById(c.gearId));
        EXPECT_EQ(rig.engine->LastUpshift().rpm, c.rpm);
        EXPECT_FALSE(rig.engine->LastUpshift().onLimiter);
    } else {
        EXPECT_EQ(rig.engine->UpshiftCount(), 0);
        EXPECT_EQ(rig.engine->EngagingGear(), nullptr);
        EXPECT_EQ(rig.currentGear.gear, rig.GearById(c.gearId));
        EXPECT_TRUE(rig.engine->IsIncreasingSpeed());
        EXPECT_TRUE(rig.log.entries.empty());
    }
}

// The threshold is strict: 4000 of 8000 RPM is refused, and the next float above it, about
// 4000.00024, is accepted. Gear 3 is the last one in the rig, so it has nothing to engage.
const ShiftCase kShiftCases[] = {
    {"at exactly half the maximum it is refused", 1, 4000.0f, 0},
    {"just above half the maximum it is accepted", 1,
     std::nextafter(4000.0f, std::numeric_limits<float>::infinity()), 2},
    {"from a middle gear it engages the next", 2, 7000.0f, 3},
    {"in the highest gear it is refused", 3, 7000.0f, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, EngineControllerShiftTest, ::testing::ValuesIn(kShiftCases));

TEST_F(EngineControllerTest, AnUpshiftDuringAnEngagementIsIgnored) {
    rig.RunFrames(1);
    rig.engine->ControlCar(30.0f, 7000.0f);
    Upshift();
    Upshift();
    EXPECT_EQ(rig.engine->EngagingGear(), rig.GearById(2));
    // Longer than the 16 frames the engagement lasts. Had the second request counted, there would
    // be another backfire or a different gear in the slot.
    rig.RunFrames(20);
    EXPECT_EQ(rig.currentGear.gear, rig.GearById(2));
    EXPECT_EQ(rig.log.Count("backfire"), 1);
    EXPECT_EQ(rig.log.Count("gearChanged"), 1);
}

TEST(EngineControllerWithoutFirstGearTest, RunsGearlessAtTheHandedOverSpeedAndRpm) {
    CarRig rig;
    // Without gear 1 the hand-over finds no gear and leaves the slot empty.
    rig.drivetrain.gears.erase(rig.drivetrain.gears.begin());
    rig.Load(false);
    // 5000 RPM is above the 4000 an upshift needs, so it is the empty slot that makes the later
    // request fail, not low revs.
    rig.engine->ControlCar(10.0f, 5000.0f);
    rig.RunFrames(3);
    rig.onUpshift.Raise();
    rig.RunFrames(3);
    EXPECT_EQ(rig.currentGear.gear, nullptr);
    // Zero comes from loading and 10 from the hand-over; without a gear the frames write no speed.
    // The revs are still published in each of the six frames, though they don't change.
    EXPECT_THAT(rig.log.Values("speed"), ElementsAre(0.0f, 10.0f));
    EXPECT_EQ(rig.log.Values("rpm"), std::vector<float>(6, 5000.0f));
    EXPECT_EQ(rig.log.Count("backfire"), 0);
}

// --- The gear engagement ---------------------------------------------------------------------

TEST_F(EngineControllerTest, AnEngagementEmptiesTheSlotAndIsAnnouncedOnceAtEachEnd) {
    rig.engine->ControlCar(30.0f, 7000.0f);
    rig.RunFrames(1);  // 30.3125 and 7000 - 234.375
    const int64_t upshiftFrame = rig.Frame();
    // Both starting values are taken after the driving frame and before the upshift, as the
    // expected series below count from them: 6765.625 RPM and speed 30.3125.
    const float rpm0 = rig.engine->GetRPM();
    float speed = rig.carSpeed.Value();
    rig.log.entries.clear();
    Upshift();
    rig.RunFrames(16);  // 0.25 s of engagement at 1/64 s

    const auto backfires = rig.log.Of("backfire");
    ASSERT_EQ(backfires.size(), 1u);
    EXPECT_EQ(backfires[0].frame, upshiftFrame);
    EXPECT_EQ(backfires[0].slot, nullptr);
    EXPECT_EQ(backfires[0].engaging, rig.GearById(2));

    // Each step sinks the revs by 2500 per second and the speed by half its square root.
    std::vector<float> speeds;
    // Square roots are rounded, so this must follow the controller's own order of operations for
    // the floats to match exactly. The first step takes about 0.043 off 30.3125.
    for (int i = 0; i < 16; ++i) speeds.push_back(speed += kFrameTime * (std::sqrt(speed) * -0.5f));
    EXPECT_THAT(rig.log.Values("speed"), ElementsAreArray(speeds));
    const auto published = rig.log.Of("rpm");
    ASSERT_EQ(published.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        // Sixteen steps of 39.0625 take off 625 RPM in total. The slot must stay empty for every
        // one of these values, including the last.
        EXPECT_EQ(published[k].value, rpm0 - kRpmStepDown * static_cast<float>(k + 1)) << k;
        EXPECT_EQ(published[k].slot, nullptr) << k;
    }

    // The slot is filled before the announcement; the engagement is cleared after it.
    const auto changes = rig.log.Of("gearChanged");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].frame, upshiftFrame + 16);
    // A listener to the event can therefore already read the new gear from the slot, while
    // EngagingGear still names it and the speed is not yet rising.
    EXPECT_EQ(changes[0].slot, rig.GearById(2));
    EXPECT_EQ(changes[0].engaging, rig.GearById(2));
    EXPECT_FALSE(changes[0].increasing);
    EXPECT_EQ(rig.engine->EngagingGear(), nullptr);
    EXPECT_TRUE(rig.engine->IsIncreasingSpeed());

    // One more second of driving would expose a repeated announcement.
    rig.RunFrames(64);
    EXPECT_EQ(rig.log.Count("backfire"), 1);
    EXPECT_EQ(rig.log.Count("gearChanged"), 1);
}

struct AfterShiftCase {
    const char* what;
    float speed;
    float rpm;
    bool jumpsToGearRpm;
};

void PrintTo(const AfterShiftCase& c, std::ostream* os) {
    *os << c.what;
}

class EngineControllerAfterShiftTest : public EngineControllerTest,
                                       public ::testing::WithParamInterface<AfterShiftCase> {};

TEST_P(EngineControllerAfterShiftTest, TheNewGearSinksOrLiftsTheRevsInItsFirstFrame) {
    const AfterShiftCase& c = GetParam();
    rig.RunFrames(1);
    // At speed 50 the car is beyond first gear's top of 40, so the upshift has to follow without a
    // frame between, or the limiter would step in.
    rig.engine->ControlCar(c.speed, c.rpm);
    Upshift();
    rig.RunFrames(16);
    const float afterEngagement = c.rpm - 625.0f;  // 2500 per second for 0.25 s
    EXPECT_EQ(rig.engine->GetRPM(), afterEngagement);
    // The first frame driven by second gear; until now the engagement alone set the revs.
    rig.RunFrames(1);
    const float gearRpm = rig.drivetrain.GearRPM(*rig.GearById(2), rig.carSpeed.Value());
    if (c.jumpsToGearRpm) {
        // Confirms that the case really needs a rise before checking that it is taken in one
        // frame.
        EXPECT_GT(gearRpm, afterEngagement);
        EXPECT_EQ(rig.engine->GetRPM(), gearRpm);
    } else {
        // The gear RPM must lie more than one frame's fall below, otherwise the rate limit would
        // not show. For 7000 RPM the engagement ends at 6375 and this frame at 6140.625.
        EXPECT_LT(gearRpm, afterEngagement - 234.375f);
        EXPECT_EQ(rig.engine->GetRPM(), afterEngagement - 234.375f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineControllerAfterShiftTest,
    ::testing::Values(AfterShiftCase{"a lower gear rpm is reached at 15000 per second", 30.0f,
                                     7000.0f, false},
                      AfterShiftCase{"a higher gear rpm is taken at once", 50.0f, 4100.0f, true}));

// --- The rev limiter -------------------------------------------------------------------------

// First gear turns 62.5 RPM per frame of speed gain into revs, so a hand-over 0.3125 below a
// speed puts the next frame's gear RPM exactly on it: 40 is exactly the maximum.
struct OntoLimiterCase {
    const char* what;
    float handOverSpeed;
    float handOverRpm;
    bool limiting;
    float published;  // the next frame's revs
};

void PrintTo(const OntoLimiterCase& c, std::ostream* os) {
    *os << c.what;
}

class EngineControllerOntoLimiterTest : public EngineControllerTest,
                                        public ::testing::WithParamInterface<OntoLimiterCase> {};

TEST_P(EngineControllerOntoLimiterTest, TheMaximumItselfPutsTheEngineOnTheLimiter) {
    const OntoLimiterCase& c = GetParam();
    rig.engine->ControlCar(c.handOverSpeed, c.handOverRpm);
    rig.log.entries.clear();
    rig.RunFrames(1);
    // No upshift is under way here, so a speed that has stopped rising means the limiter.
    EXPECT_EQ(!rig.engine->IsIncreasingSpeed(), c.limiting);
    EXPECT_THAT(rig.log.Values("rpm"), ElementsAre(c.published));
    const float speed = rig.carSpeed.Value();
    // A second frame tells the states apart by speed: off the limiter it goes from 39.6875 to 40,
    // on it the value stays the same.
    rig.RunFrames(1);
    EXPECT_EQ(rig.carSpeed.Value() == speed, c.limiting) << "the limiter holds the speed";
}

// The three hand-overs lead to gear RPMs of 7937.5, 8000 and 8012.5. The last two start the
// bounce, whose step is 7200 / 64 = 112.5 RPM, giving 7825 and 7837.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineControllerOntoLimiterTest,
    ::testing::Values(
        // The rise to a gear RPM below the maximum is taken at once.
        OntoLimiterCase{"one frame short of the maximum", 39.375f, 7875.0f, false, 7937.5f},
        // The RPM is not set to the maximum: the bounce's first step goes down from where it was.
        OntoLimiterCase{"exactly the maximum", 39.6875f, 7937.5f, true, 7937.5f - 112.5f},
        OntoLimiterCase{"past the maximum", 39.75f, 7950.0f, true, 7950.0f - 112.5f}),
    redline_testing::PrintedName{});

// A fine frame time makes each limiter step (0.9 * 8000 / 1024 = 7.03125 RPM) small against the
// dips, so a dip's depth is known to within one step.
constexpr float kFineFrame = 1.0f / 1024.0f;
constexpr float kLimiterStep = 7200.0f * kFineFrame;
constexpr float kLimiterStartRpm = 7900.0f;

class RevLimiterTest : public EngineControllerTest {
protected:
    RevLimiterTest() : EngineControllerTest(kFineFrame) {}

    /// Hands over at first gear's top speed, so the next frame's gear RPM passes the maximum.
    void DriveOntoTheLimiter() {
        // The next frame adds 20 / 1024 to the speed, which at 200 RPM per unit asks for about
        // 8003.9 RPM.
        rig.engine->ControlCar(40.0f, kLimiterStartRpm);
        rig.RunFrames(1);
    }

    std::vector<float> Published() const { return rig.log.Values("rpm"); }
};

TEST_F(RevLimiterTest, AnUpshiftFromTheLimiterIsRecordedAsOnIt) {
    rig.engine->ControlCar(30.0f, 6000.0f);
    EXPECT_FALSE(rig.engine->IsOnRevLimiter());
    rig.RunFrames(1);
    EXPECT_FALSE(rig.engine->IsOnRevLimiter());
    // The controller carries on from the shared speed, so writing it brings the car to the limiter
    // without driving through the whole gear.
    rig.carSpeed.SetValue(40.0f);
    rig.RunFrames(1);
    ASSERT_TRUE(rig.engine->IsOnRevLimiter());
    const float rpm = rig.engine->GetRPM();
    Upshift();
    EXPECT_EQ(rig.engine->UpshiftCount(), 1);
    EXPECT_TRUE(rig.engine->LastUpshift().onLimiter);
    EXPECT_EQ(rig.engine->LastUpshift().rpm, rpm);
    // The speed stops rising in both states, so IsIncreasingSpeed alone could not tell them apart.
    EXPECT_FALSE(rig.engine->IsOnRevLimiter()) << "an engagement is not the limiter";
}

TEST_F(RevLimiterTest, ReachingTheMaximumHoldsTheSpeedAndBouncesAtNineTenthsOfItPerSecond) {
    DriveOntoTheLimiter();
    EXPECT_FALSE(rig.engine->IsIncreasingSpeed());
    const float heldSpeed = rig.carSpeed.Value();
    EXPECT_EQ(heldSpeed, 40.0f + 20.0f * kFineFrame);
    // The RPM is not set to the gear RPM: the bounce takes its first step down from where it was.
    EXPECT_THAT(Published(), ElementsAre(kLimiterStartRpm - kLimiterStep));

    // Two seconds, long enough for several dips and climbs.
    rig.RunFrames(2048);
    EXPECT_EQ(rig.carSpeed.Value(), heldSpeed);
    EXPECT_EQ(rig.log.Count("speed"), 2);  // the hand-over and the frame onto the limiter
    const std::vector<float> rpm = Published();
    ASSERT_EQ(rpm.size(), 2049u);
    // Started inside an update, the bounce takes its second step after the next frame's update.
    EXPECT_EQ(rpm[1], rpm[0]);
    // The size is checked without its sign, since steps go both ways. Turning points get a full
    // step too: the revs are not clamped to the maximum or to the dip's target.
    for (size_t i = 2; i < rpm.size(); ++i)
        EXPECT_EQ(std::fabs(rpm[i] - rpm[i - 1]), kLimiterStep) << i;
}

TEST_F(RevLimiterTest, EachDipIsOneToFivePercentOfTheMaximumAndDrawnAfresh) {
    // A fixed seed makes the drawn depths the same in every run.
    rig.App().GetRandom().Seed(7);
    DriveOntoTheLimiter();
    rig.RunFrames(3072);
    std::vector<float> rpm = Published();
    rpm.insert(rpm.begin(), kLimiterStartRpm);
    float top = kLimiterStartRpm;
    std::vector<float> depths;
    // Finds strict peaks and troughs, each compared with both neighbours, so the ends of the
    // record and the repeated first step are not counted. A trough's depth is measured from the
    // latest peak, or from the starting revs for the first dip.
    for (size_t i = 1; i + 1 < rpm.size(); ++i) {
        if (rpm[i] > rpm[i - 1] && rpm[i] > rpm[i + 1]) {
            top = rpm[i];
            EXPECT_GE(top, kMaxRPM) << "the RPM climbs back to the maximum before each dip";
        } else if (rpm[i] < rpm[i - 1] && rpm[i] < rpm[i + 1]) {
            depths.push_back(top - rpm[i]);
        }
    }
    // Keeps the loop below from passing on too little data. 3072 steps cover 21600 RPM, and a dip
    // with its climb back takes at most about 814, so some 26 fit even at the greatest depth.
    ASSERT_GT(depths.size(), 20u);
    for (float depth : depths) {
        EXPECT_GE(depth, 0.01f * kMaxRPM);
        // A dip ends on the first step at or past its target, so it may overshoot by less than one
        // step.
        EXPECT_LT(depth, 0.05f * kMaxRPM + kLimiterStep);
    }
    EXPECT_NE(*std::min_element(depths.begin(), depths.end()),
              *std::max_element(depths.begin(), depths.end()));
}

// Seeds whose first draw is exactly the bottom or the top of the shared generator's range.
struct DrawCase {
    const char* what;
    uint64_t seed;
    float firstDraw;
    // Expected depth in RPM: 1 percent of 8000 for a draw of 0, 5 percent for a draw of 1.
    float dip;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.what;
}

class RevLimiterDrawTest : public RevLimiterTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(RevLimiterDrawTest, BothEndsOfTheDipRangeAreReached) {
    const DrawCase& c = GetParam();
    // A separate generator checks the seed, leaving the app's own sequence unused.
    engine::Random probe(c.seed);
    ASSERT_EQ(probe.Value(), c.firstDraw) << "the generator changed: pick a new seed";
    // Must come before the limiter is reached, because the first dip uses the first draw.
    rig.App().GetRandom().Seed(c.seed);
    DriveOntoTheLimiter();
    // The deepest dip needs 57 steps, so 200 frames are enough to see the revs turn upwards.
    rig.RunFrames(200);
    const std::vector<float> rpm = Published();
    size_t low = 1;  // the first step is published twice
    while (low + 1 < rpm.size() && rpm[low + 1] < rpm[low]) ++low;
    // Makes sure the walk stopped at a real turn and not at the end of the record.
    ASSERT_LT(low + 1, rpm.size());
    // The trough is the first step at or below the target. A dip of 80 takes 12 steps and ends
    // 84.375 down; one of 400 takes 57 and ends 400.78125 down.
    EXPECT_LE(rpm[low], kLimiterStartRpm - c.dip);
    EXPECT_GT(rpm[low], kLimiterStartRpm - c.dip - kLimiterStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RevLimiterDrawTest,
    ::testing::Values(DrawCase{"the smallest draw dips 1 percent", 13499278u, 0.0f, 80.0f},
                      DrawCase{"the largest draw dips 5 percent", 24117566u, 1.0f, 400.0f}));

TEST_F(RevLimiterTest, AnUpshiftEndsTheBounceAtItsNextStep) {
    DriveOntoTheLimiter();
    rig.RunFrames(100);
    const float rpm0 = rig.engine->GetRPM();
    rig.log.entries.clear();
    // The revs here are far above the 4000 an upshift needs, so it is accepted from the limiter.
    rig.onUpshift.Raise();
    rig.RunFrames(10);
    const float fall = 2500.0f * kFineFrame;
    std::vector<float> expected;
    // The engagement falls by about 2.44 RPM per frame against the bounce's 7.03. Exactly ten
    // values on this line show that the bounce added no further step of its own, neither up nor
    // down.
    for (int k = 1; k <= 10; ++k) expected.push_back(rpm0 - fall * static_cast<float>(k));
    EXPECT_THAT(Published(), ElementsAreArray(expected));
}

}  // namespace
}  // namespace car::testing
