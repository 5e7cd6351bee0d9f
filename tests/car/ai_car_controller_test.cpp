/*
 * Checks an AI opponent from its setup through the start to shifting and cruising. The fixture
 * builds a race with one opponent whose settings give fixed delays and shift points unless a test
 * widens them. Tests load the scene, raise the countdown event and let Drive record a Step after
 * each frame, which is compared exactly with hand-computed values. Fields such as the race id and
 * the gears must be set before the load, because the opponent picks its setup while the scene
 * loads.
 */
#include "car/ai_car_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "car/ai_settings.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"

namespace car {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Frames of a quarter second keep every speed and RPM in these tests exact in binary.
constexpr float kFrame = 0.25f;
// A second generator with this seed can predict the opponent's draws, as long as it makes them in
// the same order.
constexpr uint64_t kSeed = 11;

/// The opponent after one frame: engaged gear, RPM, speed, accelerating, body velocity along z.
struct Step {
    int32_t gear;
    float rpm;
    float speed;
    bool accelerating;
    float velocity;
    // Compares floats exactly, which works because the speeds and RPM here have no rounding error.
    friend bool operator==(const Step&, const Step&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Step& s) {
        return out << "{g" << s.gear << " " << s.rpm << "rpm v" << s.speed
                   << (s.accelerating ? " accelerating" : " cruising") << " z" << s.velocity << "}";
    }
};

// A race at 8000 RPM max. Every gear spans 40 speed units and gains 5 per frame, so the RPM
// moves 1000 per frame; gear 2 starts at speed 20 and gear 3 at 40. The driver shifts at
// exactly half of each window's upper bound and reacts at once.
// Gears read {id, minSpeed, maxSpeed, acceleration, perfect-change window}.
class AICarControllerTest : public ::testing::Test {
protected:
    AICarControllerTest() : driver_(kFrame) {
        app().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
        // Seeded before any scene is loaded, so the opponent's first draw is also the first of the
        // sequence.
        app().GetRandom().Seed(kSeed);
        drivetrain_.maxEngineRPM = 8000;
        drivetrain_.gears = {Gear{1, 0, 40, 20.0f, {0.0f, 4000.0f}},
                             Gear{2, 20, 60, 20.0f, {0.0f, 6000.0f}},
                             Gear{3, 40, 80, 20.0f, {0.0f, 8000.0f}}};
        SetDelay(0.0f);
        SetShiftPercent(50.0f);
    }

    engine::App& app() { return driver_.GetApp(); }
    // Equal bounds make the random delay a fixed one. The draw still takes place and moves the
    // generator on.
    void SetDelay(float seconds) {
        settings_.startReactionDelay_min = settings_.startReactionDelay_max = seconds;
    }
    // The percentage is applied to the upper bound of a gear's perfect-change window: 50 with a
    // bound of 4000 shifts at 2000 RPM.
    void SetShiftPercent(float percent) {
        settings_.perfectGearChance_min = settings_.perfectGearChance_max = percent;
    }

    /// Builds the race scene: the opponent is created with the fields set.
    void Load() { app().LoadSceneNow("Race"); }
    /// Loads the race and ends the countdown.
    void LoadAndLaunch() {
        // With a delay of zero the opponent is already going when this returns; with a positive
        // one it still waits for frames to pass.
        Load();
        countdownCompleted_.Raise();
    }
    /// Runs frames and records the opponent after each.
    std::vector<Step> Drive(int frames) {
        std::vector<Step> steps;
        for (int i = 0; i < frames; ++i) {
            driver_.RunFrames(1);
            // There is no current gear before the start, nor when no first gear exists; that is
            // recorded as gear 0.
            const Gear* gear = ai_->CurrentGear();
            steps.push_back({gear ? gear->gearId : 0, ai_->EngineRPM(), ai_->CarSpeed(),
                             ai_->IsSpeedIncreasing(), body_->Velocity().z});
        }
        return steps;
    }

    framework::IntVariable raceId_;
    ListOfAISetups setups_;
    AISettings settings_;
    DrivetrainSettings drivetrain_;
    framework::GameEvent countdownCompleted_;
    // Whether the scene gives the opponent the settings above as stand-ins.
    bool standInSettings_ = true;
    bool standInDrivetrain_ = true;
    // Both belong to the loaded scene and are replaced by every Load, so a test must not keep them
    // across one.
    engine::Rigidbody* body_ = nullptr;
    AICarController* ai_ = nullptr;
    engine::HeadlessDriver driver_;  // last: its app unsubscribes from the assets above

private:
    void Build(engine::Scene& scene) {
        engine::SceneObject& car = scene.CreateObject("Opponent");
        body_ = &car.AddComponent<engine::Rigidbody>();
        ai_ = &car.AddComponent<AICarController>();
        ai_->_currentRaceId = &raceId_;
        ai_->_aiSetups = &setups_;
        // Left null when the flag is off, so the opponent depends on finding a setup for its race.
        if (standInSettings_) ai_->_aiSettings = &settings_;
        if (standInDrivetrain_) ai_->_drivetrain = &drivetrain_;
        ai_->_onLaunchCountdownCompleted = &countdownCompleted_;
    }
};

// --- Setup of the race ---

TEST_F(AICarControllerTest, TheFirstSetupOfTheRaceReplacesTheAuthoredOnesAndNoSetupKeepsThem) {
    AISettings settings1, settings2, settings2b;
    DrivetrainSettings drivetrain1, drivetrain2, drivetrain2b;
    // Race 2 is listed twice to show that the earlier entry wins, and race 3 is missing so that
    // the scene's own settings stay.
    setups_.aiSetups = {{1, &settings1, &drivetrain1},
                        {2, &settings2, &drivetrain2},
                        {2, &settings2b, &drivetrain2b}};
    const struct {
        int32_t raceId;
        const AISettings* settings;
        const DrivetrainSettings* drivetrain;
    } cases[] = {{1, &settings1, &drivetrain1},
                 {2, &settings2, &drivetrain2},
                 {3, &settings_, &drivetrain_}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raceId);
        raceId_.SetValue(c.raceId);
        Load();
        EXPECT_EQ(ai_->_aiSettings, c.settings);
        EXPECT_EQ(ai_->_drivetrain, c.drivetrain);
    }
}

TEST_F(AICarControllerTest, TheRaceIsDrivenWithTheSetupsDrivetrain) {
    DrivetrainSettings fast;
    fast.maxEngineRPM = 8000;
    // One frame adds 100 * 0.25 = 25 to the speed. In a gear that ends at 10 this would be 20000
    // RPM, so the reading is held at 8000 and the car cruises at once. The fixture's own
    // drivetrain would give speed 5 instead.
    fast.gears = {Gear{1, 0, 10, 100.0f, {0.0f, 8000.0f}}};
    setups_.aiSetups = {{4, &settings_, &fast}};
    raceId_.SetValue(4);
    LoadAndLaunch();
    EXPECT_THAT(Drive(1), ElementsAreArray({Step{1, 8000.0f, 25.0f, false, 12.5f}}));
}

TEST_F(AICarControllerTest, WithNeitherASetupNorStandInsItIsReportedAndStaysOutOfTheRace) {
    // Having just one of the two is not enough: each row must end with the same error and a
    // disabled opponent.
    const struct {
        bool settings;
        bool drivetrain;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "settings " << c.settings << " drivetrain " << c.drivetrain);
        standInSettings_ = c.settings;
        standInDrivetrain_ = c.drivetrain;
        setups_.aiSetups = {{1, &settings_, &drivetrain_}};
        raceId_.SetValue(7);
        // Created anew for each row, before the load that reports the error, so exactly one
        // message is expected every time.
        engine::LogCapture logs;
        LoadAndLaunch();
        driver_.RunFrames(2);
        EXPECT_THAT(logs.Texts(engine::LogLevel::Error),
                    ElementsAre("Opponent (AICarController): no AI setup for race 7 and no driver "
                                "settings or drivetrain set in the scene; the component is "
                                "disabled"));
        EXPECT_FALSE(ai_->Enabled());
        EXPECT_FALSE(ai_->IsCarGoing());
        EXPECT_EQ(body_->Velocity().z, 0.0f);
    }
}

// --- Reaction to the end of the countdown ---

TEST_F(AICarControllerTest, ADelayOfZeroOrLessStartsInsideTheRaise) {
    for (float delay : {0.0f, -0.5f}) {
        SCOPED_TRACE(delay);
        SetDelay(delay);
        LoadAndLaunch();  // no frame runs, so nothing but the raise can have started it
        EXPECT_TRUE(ai_->IsCarGoing());
        EXPECT_TRUE(ai_->IsSpeedIncreasing());
        ASSERT_NE(ai_->CurrentGear(), nullptr);
        EXPECT_EQ(ai_->CurrentGear()->gearId, 1);
        // 50 percent of 4000, drawn on entering first gear.
        EXPECT_EQ(ai_->ChangeGearRPM(), 2000.0f);
    }
}

TEST_F(AICarControllerTest, APositiveDelayStartsInTheFirstFrameAfterItHasRunOut) {
    // The start falls in frame ceil(delay / 0.25) after the raise: 0.3 s needs two frames, so one
    // ends still waiting, while 0.25 s is over in the first.
    const struct {
        float delay;
        int framesWaiting;  // frames after the raise that end still waiting
    } cases[] = {{0.01f, 0}, {0.25f, 0}, {0.3f, 1}, {0.5f, 1}, {1.2f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        SetDelay(c.delay);
        Load();
        // A frame before the raise separates the two moments: the delay must count from the
        // countdown's end, not from the load.
        driver_.RunFrames(1);
        countdownCompleted_.Raise();
        EXPECT_FALSE(ai_->IsCarGoing());
        driver_.RunFrames(c.framesWaiting);
        EXPECT_FALSE(ai_->IsCarGoing());
        // Routines run after the updates: the start frame does not move the car yet.
        EXPECT_THAT(Drive(2), ElementsAreArray({Step{1, 0.0f, 0.0f, true, 0.0f},
                                                Step{1, 1000.0f, 5.0f, true, 2.5f}}));
    }
}

TEST_F(AICarControllerTest, ADisabledOpponentIgnoresTheCountdown) {
    Load();
    ai_->SetEnabled(false);
    countdownCompleted_.Raise();
    // The delay is zero here, so an enabled opponent would already be going after the raise.
    EXPECT_FALSE(ai_->IsCarGoing());
    ai_->SetEnabled(true);
    countdownCompleted_.Raise();
    EXPECT_TRUE(ai_->IsCarGoing());
}

TEST_F(AICarControllerTest, DelayAndShiftPointsAreFreshDrawsFromTheSharedGenerator) {
    settings_.startReactionDelay_min = 0.1f;
    settings_.startReactionDelay_max = 0.9f;
    settings_.perfectGearChance_min = 40.0f;
    settings_.perfectGearChance_max = 60.0f;
    // Repeats the opponent's draws in the order it makes them: the delay at the raise, then one
    // shift point on entering each gear. Swapping two of these lines would change every expected
    // value.
    engine::Random expected(kSeed);
    const float delay = expected.Range(0.1f, 0.9f);
    const float shift1 = expected.Range(40.0f, 60.0f) / 100.0f * 4000.0f;
    const float shift2 = expected.Range(40.0f, 60.0f) / 100.0f * 6000.0f;

    LoadAndLaunch();
    // The delay lies between 0.1 and 0.9 s, so this is 1 to 4 frames, and the opponent must start
    // in the last of them.
    const int waitFrames = static_cast<int>(std::ceil(delay / kFrame));
    driver_.RunFrames(waitFrames - 1);
    EXPECT_FALSE(ai_->IsCarGoing());
    driver_.RunFrames(1);
    ASSERT_TRUE(ai_->IsCarGoing());
    EXPECT_EQ(ai_->ChangeGearRPM(), shift1);
    // The first shift point lies between 1600 and 2400 RPM and the revs rise by 1000 a frame, so
    // the shift comes in the second or third frame. The limit of 5 keeps a car that never shifts
    // from looping forever.
    for (int i = 0; i < 5 && ai_->CurrentGear()->gearId == 1; ++i) driver_.RunFrames(1);
    ASSERT_EQ(ai_->CurrentGear()->gearId, 2);
    EXPECT_EQ(ai_->ChangeGearRPM(), shift2);
}

TEST_F(AICarControllerTest, WithoutAFirstGearItNeverMovesAndDrawsNoShiftPoint) {
    // Gears 2 and 3 remain, with gear 2 now first in the list. The opponent must look for id 1 and
    // not take whichever gear comes first.
    drivetrain_.gears.erase(drivetrain_.gears.begin());
    engine::Random expected(kSeed);
    expected.Range(0.0f, 0.0f);  // the reaction delay
    LoadAndLaunch();
    EXPECT_THAT(Drive(3), Each(Step{0, 0.0f, 0.0f, true, 0.0f}));
    EXPECT_EQ(ai_->ChangeGearRPM(), 0.0f);
    // Both generators must now stand at the same place. A shift point drawn without a gear would
    // have moved the opponent's one further.
    EXPECT_EQ(app().GetRandom().Value(), expected.Value());
}

// --- Accelerating, shifting and cruising ---

TEST_F(AICarControllerTest, AcceleratesShiftsOnTiesAndCruisesOncePastTheMaximumInTopGear) {
    LoadAndLaunch();
    // The RPM is (speed - minSpeed) / 40 * 8000 in the gear held when the frame began. After the
    // shift at speed 10, speed 15 lies below gear 2's start at 20 and gives -5 / 40 * 8000 =
    // -1000. Gear 3 passes its own shift point of 4000 but has no gear to go to, so it runs on
    // until 85, where the raw 9000 is held at 8000.
    EXPECT_THAT(Drive(18), ElementsAreArray({
                               Step{1, 1000.0f, 5.0f, true, 2.5f},
                               // A tie shifts; the RPM read stays that of the old gear.
                               Step{2, 2000.0f, 10.0f, true, 5.0f},
                               Step{2, -1000.0f, 15.0f, true, 7.5f},
                               Step{2, 0.0f, 20.0f, true, 10.0f},
                               Step{2, 1000.0f, 25.0f, true, 12.5f},
                               Step{2, 2000.0f, 30.0f, true, 15.0f},
                               Step{3, 3000.0f, 35.0f, true, 17.5f},
                               Step{3, 0.0f, 40.0f, true, 20.0f},
                               Step{3, 1000.0f, 45.0f, true, 22.5f},
                               Step{3, 2000.0f, 50.0f, true, 25.0f},
                               Step{3, 3000.0f, 55.0f, true, 27.5f},
                               Step{3, 4000.0f, 60.0f, true, 30.0f},
                               Step{3, 5000.0f, 65.0f, true, 32.5f},
                               Step{3, 6000.0f, 70.0f, true, 35.0f},
                               Step{3, 7000.0f, 75.0f, true, 37.5f},
                               // Reaching the maximum is not passing it.
                               Step{3, 8000.0f, 80.0f, true, 40.0f},
                               Step{3, 8000.0f, 85.0f, false, 42.5f},
                               Step{3, 8000.0f, 85.0f, false, 42.5f},
                           }));
}

TEST_F(AICarControllerTest, OnceCruisingTheVelocityIsNoLongerWritten) {
    LoadAndLaunch();
    body_->drag = 1.0f;  // slows the body between writes; a write restores speed * 0.5
    Drive(16);
    // Speed 80 * 0.5. The drag shows no effect here because the velocity is written again in every
    // accelerating frame.
    EXPECT_EQ(body_->Velocity().z, 40.0f);
    Drive(1);
    EXPECT_EQ(body_->Velocity().z, 42.5f);  // the last write, in the frame it stops
    // One second of drag with no write to undo it. The opponent's own speed and RPM stay, so only
    // the body slows down.
    Drive(4);
    EXPECT_EQ(ai_->CarSpeed(), 85.0f);
    EXPECT_EQ(ai_->EngineRPM(), 8000.0f);
    EXPECT_LT(body_->Velocity().z, 42.5f * 0.5f);
}

// One drivetrain with the frames it should produce; name labels the failure trace.
struct ShiftCase {
    const char* name;
    std::vector<Gear> gears;
    float shiftPercent;
    // Lets a row skip the uneventful start and record only the frames near the edge.
    int framesBefore;  // frames run before the recorded ones
    std::vector<Step> steps;
};

TEST_F(AICarControllerTest, ShiftPointsAtTheEdgesOfAGear) {
    // In the first row gear 2 shifts at 50 percent of -2000 = -1000, just the RPM it is entered
    // with at speed 15. In the second, speed 50 means a raw 10000 RPM, past both the shift point
    // of 9000 and the maximum: the car shifts, shows 8000 and stops accelerating, and the next
    // frame reads (50 - 30) / 40 * 8000 = 4000 in gear 2. In the third, the raw 9000 RPM at speed
    // 45 stays below 9500, and cruising ends the climb.
    const ShiftCase cases[] = {
        {"a shift point at or below the entry RPM shifts again in the next frame",
         {{1, 0, 40, 20.0f, {0.0f, 4000.0f}},
          {2, 20, 60, 20.0f, {0.0f, -2000.0f}},
          {3, 40, 80, 20.0f, {0.0f, 8000.0f}}},
         50.0f,
         0,
         {{1, 1000.0f, 5.0f, true, 2.5f},
          {2, 2000.0f, 10.0f, true, 5.0f},
          {3, -1000.0f, 15.0f, true, 7.5f}}},
        {"one step past the shift point and the maximum shifts and stops for good",
         {{1, 0, 40, 50.0f, {0.0f, 9000.0f}}, {2, 30, 70, 50.0f, {0.0f, 9000.0f}}},
         100.0f,
         0,
         {{1, 2500.0f, 12.5f, true, 6.25f},
          {1, 5000.0f, 25.0f, true, 12.5f},
          {1, 7500.0f, 37.5f, true, 18.75f},
          {2, 8000.0f, 50.0f, false, 25.0f},
          {2, 4000.0f, 50.0f, false, 25.0f}}},
        {"a shift point above the RPM of the stopping frame is never met",
         {{1, 0, 40, 20.0f, {0.0f, 9500.0f}}, {2, 20, 60, 20.0f, {0.0f, 6000.0f}}},
         100.0f,
         4,
         {{1, 5000.0f, 25.0f, true, 12.5f},
          {1, 6000.0f, 30.0f, true, 15.0f},
          {1, 7000.0f, 35.0f, true, 17.5f},
          {1, 8000.0f, 40.0f, true, 20.0f},
          {1, 8000.0f, 45.0f, false, 22.5f},
          {1, 8000.0f, 45.0f, false, 22.5f}}},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The gears and the percentage are replaced before the load, so each row starts with a new
        // opponent at speed 0.
        drivetrain_.gears = c.gears;
        SetShiftPercent(c.shiftPercent);
        LoadAndLaunch();
        Drive(c.framesBefore);
        EXPECT_THAT(Drive(static_cast<int>(c.steps.size())), ElementsAreArray(c.steps));
    }
}

}  // namespace
}  // namespace car
