#include "race/time_slip_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "car/car_timer.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "tests/param_name.h"

namespace race {
namespace {

using Times = std::array<std::optional<float>, kSlipMarks.size()>;

// Two cars moved by hand along a track from z = startZ, their timers started at the countdown's
// end as the race controller does. At a quarter of a second per frame every timer time is exact.
// The cars and their timers come before the recorder, as in the gameplay scene.
class RecorderTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    // A start line away from z = 0, so that a distance measured from the origin shows; the table
    // of distances uses 0, where a car on a mark is exactly on it.
    explicit RecorderTest(float finishMetres = 600.0f, float startZ = 64.0f)
        : startZ_(startZ), driver_(kFrame) {
        app().RegisterScene("Race", [this, finishMetres](engine::Scene& s) {
            engine::SceneObject& start = s.CreateObject("Start");
            start.GetTransform().SetPosition({0.0f, 0.0f, startZ_});
            engine::SceneObject& finish = s.CreateObject("Finish");
            finish.GetTransform().SetPosition({0.0f, 0.0f, startZ_ + finishMetres});
            player_ = &s.CreateObject("Player");
            playerTimer_ = &player_->AddComponent<car::CarTimer>();
            opponent_ = &s.CreateObject("Police");
            opponentTimer_ = &opponent_->AddComponent<car::CarTimer>();
            Move(*player_, 0.0f);
            Move(*opponent_, 0.0f);
            auto& recorder = s.CreateObject("Recorder").AddComponent<TimeSlipRecorder>();
            recorder._raceSlips = &slips_;
            recorder._carSpeed = &speed_;
            recorder._onLaunchCountdownCompleted = &launch_;
            recorder.startPoint = &start;
            recorder.finishPoint = &finish;
            recorder.playerCar = player_;
            recorder.opponentCar = opponent_;
            recorder.playerCarTimer = playerTimer_;
            recorder.opponentCarTimer = opponentTimer_;
        });
    }

    void Load() {
        app().LoadSceneNow("Race");
        driver_.RunFrames(2);
    }
    void Launch() {
        launch_.Raise();
        playerTimer_->StartTimer();
        opponentTimer_->StartTimer();
    }
    // Puts the cars this far past the start line, then runs a frame.
    void Frame(float player, float opponent, float speed = 0.0f) {
        Move(*player_, player);
        Move(*opponent_, opponent);
        speed_.SetValue(speed);
        driver_.RunFrames(1);
    }
    void Move(engine::SceneObject& car, float metres) const {
        car.GetTransform().SetPosition({0.0f, 0.0f, startZ_ + metres});
    }
    engine::App& app() { return driver_.GetApp(); }

    float startZ_;
    RaceSlips slips_;
    framework::FloatVariable speed_;
    framework::GameEvent launch_;
    engine::HeadlessDriver driver_;
    engine::SceneObject* player_ = nullptr;
    engine::SceneObject* opponent_ = nullptr;
    car::CarTimer* playerTimer_ = nullptr;
    car::CarTimer* opponentTimer_ = nullptr;
};

struct MarkCase {
    const char* label;
    float finishMetres;
    std::vector<float> metres;  // the player's distance in each frame after the launch
    Times marks;                // 60 FT to 1/4 MILE
    std::optional<float> finish;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.label;
}

class RecorderMarks : public RecorderTest, public ::testing::WithParamInterface<MarkCase> {
protected:
    RecorderMarks() : RecorderTest(GetParam().finishMetres, 0.0f) {}
};

// Frame n after the launch has the timer at n quarter seconds.
TEST_P(RecorderMarks, EachDistanceTakesTheTimerTimeOfTheFirstFrameAtOrPastIt) {
    const MarkCase& c = GetParam();
    Load();
    Launch();
    for (const float metres : c.metres) Frame(metres, 0.0f);
    const TimeSlip& slip = slips_.player;
    EXPECT_EQ(slip.markTimes, c.marks);
    EXPECT_EQ(slip.finishTime, c.finish);
    EXPECT_EQ(slip.finishMetres, c.finishMetres);
    if (c.finish) {
        EXPECT_EQ(*slip.finishTime, playerTimer_->GetTime());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecorderMarks,
    ::testing::Values(
        MarkCase{
            "OneFrameEach",
            600.0f,
            {10.0f, 18.3f, 50.0f, 100.6f, 150.0f, 250.0f, 304.8f, 350.0f, 402.3f, 500.0f, 600.0f},
            {0.5f, 1.0f, 1.5f, 1.75f, 2.25f},
            2.75f},
        MarkCase{"JustShortOfEachMarkWaitsAFrame",
                 600.0f,
                 {18.29f, 18.31f, 100.59f, 402.29f, 402.31f, 599.99f, 601.0f},
                 {0.5f, 1.0f, 1.0f, 1.0f, 1.25f},
                 1.75f},
        MarkCase{"SeveralInOneFrameShareItsTime",
                 600.0f,
                 {0.0f, 250.0f, 700.0f},
                 {0.5f, 0.5f, 0.5f, 0.75f, 0.75f},
                 0.75f},
        // A car behind the line is at no distance yet.
        MarkCase{"BehindTheStartLine", 600.0f, {-30.0f, -1.0f, 20.0f}, {0.75f}, std::nullopt},
        // Beyond a short track's finish there is nothing to time, even in the crossing frame.
        MarkCase{"PastAShortFinish",
                 300.0f,
                 {100.0f, 200.0f, 450.0f},
                 {0.25f, 0.5f, 0.75f, std::nullopt, std::nullopt},
                 0.75f},
        MarkCase{"NotThereYet", 600.0f, {50.0f, 90.0f}, {0.25f}, std::nullopt}),
    redline_testing::PrintedName());

// The speeds of the frames up to the line count; the car's speed beyond it does not.
TEST_F(RecorderTest, TopSpeedIsTheHighestUpToTheLineAndTrapSpeedTheOneAtIt) {
    Load();
    Launch();
    Frame(100.0f, 0.0f, 150.0f);
    Frame(300.0f, 0.0f, 210.0f);
    Frame(500.0f, 0.0f, 190.0f);
    Frame(600.0f, 0.0f, 180.0f);
    Frame(700.0f, 0.0f, 260.0f);
    EXPECT_EQ(slips_.player.topSpeed, 210.0f);
    EXPECT_EQ(slips_.player.trapSpeed, 180.0f);
    EXPECT_EQ(slips_.player.finishTime, 1.0f);
}

// Each car by its own timer and position; nothing is timed before the countdown's end.
TEST_F(RecorderTest, EachCarIsTimedOnItsOwnFromTheLaunch) {
    Load();
    Frame(50.0f, 50.0f);  // before the launch
    Launch();
    Frame(50.0f, 10.0f);
    Frame(200.0f, 20.0f);
    Frame(600.0f, 100.0f);
    opponentTimer_->RaceCompleted();  // as if it had crossed elsewhere: its time stands
    Frame(700.0f, 650.0f);
    EXPECT_EQ(slips_.player.markTimes, (Times{0.25f, 0.5f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(slips_.player.finishTime, 0.75f);
    EXPECT_EQ(slips_.opponent.markTimes, (Times{0.5f, 0.75f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(slips_.opponent.finishTime, 0.75f);
}

// The asset outlives the scene: a new race begins with empty slips.
TEST_F(RecorderTest, ANewSceneStartsFromEmptySlips) {
    slips_.player.finishTime = 9.0f;
    slips_.player.markTimes[0] = 1.0f;
    slips_.player.shifts.push_back({1, 2.0f, 7000.0f, car::ShiftJudgement::Late});
    slips_.opponent.reaction = 0.5f;
    slips_.opponent.drawnShiftPoints.push_back({1, 6800.0f});
    Load();
    for (const TimeSlip* slip : {&slips_.player, &slips_.opponent}) {
        EXPECT_FALSE(slip->finishTime);
        EXPECT_EQ(slip->markTimes, Times{});
        EXPECT_FALSE(slip->reaction);
        EXPECT_THAT(slip->shifts, ::testing::IsEmpty());
        EXPECT_THAT(slip->drawnShiftPoints, ::testing::IsEmpty());
        EXPECT_EQ(slip->finishMetres, 600.0f);
    }
}

}  // namespace
}  // namespace race
