/*
 * Runs the car's controller, the track segments' end points and two timers in a headless app whose
 * clock advances by a fixed step per frame. Each test registers and loads a scene, adds the
 * component to it, then drives it through frames, shared variables or direct calls. Controller
 * results are read from the rigidbody and from an exit log, timer results from the component or
 * the captured log. Frames must run between moving the car and checking the log, because trigger
 * exits are noticed during a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "car/car_controller.h"
#include "car/car_timer.h"
#include "car/timer.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/layers.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/float_variable.h"
#include "framework/int_event.h"
#include "track/enviro_set.h"

namespace car {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<engine::LogCapture::Line>;

// A power of two, so sums of frames are exact in binary and the tests can compare times with plain
// equality: four frames give exactly 1.0.
constexpr float kFrame = 0.25f;

/// Records the ids raised by the exit event.
struct ExitLog {
    // Kept in the order raised, so tests can check the sequence as well as the number of exits.
    std::vector<int32_t> ids;
    void Record(int32_t id) { ids.push_back(id); }
};

// --- CarController ---

// A car with a 1 x 1 x 1 box, standing still; segments are 10-long trigger boxes that the test
// moves the car into and out of, one frame each.
class CarControllerTest : public ::testing::Test {
protected:
    // Well clear of the segments, which sit at 0 and 20 and reach no further than 25.
    static constexpr float kFarAway = 1000.0f;

    CarControllerTest() : driver_(kFrame) {
        environmentLayer_ = engine::Layers::Define("EnvironmentSetup");
        // The listener refers to exitLog_ by address, so the log must live as long as exits can be
        // raised.
        exits_.AddListener(engine::Action<int32_t>::Of<&ExitLog::Record>(&exitLog_));
        app().RegisterScene("Race", [this](engine::Scene& s) {
            engine::SceneObject& car = s.CreateObject("Car");
            body_ = &car.AddComponent<engine::Rigidbody>();
            car.AddComponent<engine::BoxCollider>();
            controller_ = &car.AddComponent<CarController>();
            // The controller gets pointers to assets owned by the fixture, so a test can write
            // speed_ and watch exits_ without going through the scene.
            controller_->_onCarExitEnviroSetup = &exits_;
            controller_->carSpeed = &speed_;
        });
        // Loading runs the builder above, which sets controller_ and body_. The move that follows
        // needs controller_ to find the car.
        app().LoadSceneNow("Race");
        // Parks the car away from the origin before a test creates a segment there; otherwise the
        // segment would appear around the car.
        MoveCarTo(kFarAway);
    }

    engine::App& app() { return driver_.GetApp(); }
    engine::SceneObject& car() { return controller_->Object(); }

    /// A trigger volume at z, on the environment layer or not, with an EnviroSet or not.
    engine::SceneObject& Segment(float z, bool onLayer, bool withEnviroSet, int32_t id = 0) {
        engine::SceneObject& segment = app().ActiveScene()->CreateObject("Segment");
        segment.GetTransform().SetPosition({0.0f, 0.0f, z});
        // Without this the segment keeps its default layer, which is how the off-layer cases are
        // made.
        if (onLayer) segment.SetLayer(environmentLayer_);
        auto& box = segment.AddComponent<engine::BoxCollider>();
        // Reaches 5 to each side of z, so segments at 0 and 20 cover -5 to 5 and 15 to 25 and
        // never overlap.
        box.size = {10.0f, 10.0f, 10.0f};
        box.isTrigger = true;
        if (withEnviroSet) segment.AddComponent<track::EnviroSet>().setId = id;
        return segment;
    }
    void MoveCarTo(float z) {
        car().GetTransform().SetPosition({0.0f, 0.0f, z});
        // One frame lets the physics notice the new position; without it neither entering nor
        // leaving would register.
        driver_.RunFrames(1);
    }
    void Enter(const engine::SceneObject& segment) {
        MoveCarTo(segment.GetTransform().Position().z);
    }
    void Leave() { MoveCarTo(kFarAway); }

    int environmentLayer_ = -1;
    framework::FloatVariable speed_;
    framework::IntEvent exits_;
    ExitLog exitLog_;
    // Both point to components owned by the scene, so they are valid only while it is loaded.
    engine::Rigidbody* body_ = nullptr;
    CarController* controller_ = nullptr;
    engine::HeadlessDriver driver_;  // last: its app unsubscribes from the assets above
};

TEST_F(CarControllerTest, EveryWriteOfTheSpeedSetsTheVelocityAlongTheTrack) {
    // The velocity along z is half the speed, for negative values too: 12.5 gives 6.25 and -4
    // gives -2. The repeated 12.5 shows that writing an unchanged value still counts.
    const struct {
        float speed;
        float velocity;
    } cases[] = {{12.5f, 6.25f}, {12.5f, 6.25f}, {0.0f, 0.0f}, {-4.0f, -2.0f}, {301.0f, 150.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        body_->SetVelocity({1.0f, 2.0f, 3.0f});  // so that a repeated value must be written anew
        speed_.SetValue(c.speed);
        // Comparing the whole vector also checks that the sideways 1 and upward 2 set before are
        // cleared to 0.
        EXPECT_EQ(body_->Velocity(), (engine::Vector3{0.0f, 0.0f, c.velocity}));
    }
}

TEST_F(CarControllerTest, OnlyWritesWhileEnabledMoveTheBody) {
    speed_.SetValue(20.0f);
    body_->SetVelocity({0.0f, 0.0f, 1.0f});
    driver_.RunFrames(3);
    EXPECT_EQ(body_->Velocity().z, 1.0f);  // nothing per frame
    controller_->SetEnabled(false);
    // A write while disabled is lost on the body. Writing the same 30 again after enabling must
    // still take effect and gives 30 / 2 = 15.
    speed_.SetValue(30.0f);
    EXPECT_EQ(body_->Velocity().z, 1.0f);
    controller_->SetEnabled(true);
    speed_.SetValue(30.0f);
    EXPECT_EQ(body_->Velocity().z, 15.0f);
}

TEST_F(CarControllerTest, OnlyLeavingAnEnviroSetOnTheEnvironmentLayerRaisesItsId) {
    // Only the first row raises 7, because it alone has both the layer and an EnviroSet. The last
    // row puts the car on the layer instead, to show that the segment's layer is the one that
    // counts.
    const struct {
        const char* name;
        bool segmentOnLayer;
        bool withEnviroSet;
        bool carOnLayer;
        std::vector<int32_t> ids;
    } cases[] = {
        {"segment", true, true, false, {7}},
        {"volume on the layer without an EnviroSet", true, false, false, {}},
        {"EnviroSet off the layer", false, true, false, {}},
        {"EnviroSet off the layer, the car on it", false, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exitLog_.ids.clear();
        car().SetLayer(c.carOnLayer ? environmentLayer_ : 0);
        engine::SceneObject& segment = Segment(0.0f, c.segmentOnLayer, c.withEnviroSet, 7);
        Enter(segment);
        EXPECT_THAT(exitLog_.ids, IsEmpty());
        Leave();
        EXPECT_EQ(exitLog_.ids, c.ids);
        // The next case creates its segment at the same place, so this one must go first, or the
        // car would enter and leave both.
        app().DestroyImmediate(segment);
    }
}

TEST_F(CarControllerTest, EachExitRaisesOnceAndEnteringRaisesNothing) {
    const engine::SceneObject& first = Segment(0.0f, true, true, 1);
    const engine::SceneObject& second = Segment(20.0f, true, true, 2);
    Enter(first);
    Leave();
    Enter(first);
    // The car is inside the first segment again here, but only its one exit so far has been
    // logged.
    EXPECT_THAT(exitLog_.ids, ElementsAre(1));
    Enter(second);  // leaves the first on the way
    Leave();
    EXPECT_THAT(exitLog_.ids, ElementsAre(1, 1, 2));
}

// --- EnviroSet ---

TEST(EnviroSetupEndPointTest, TheEndPointIsTheFarFaceOfTheBoxAlongTheTrack) {
    // The end is the world position with center.z and half of size.z added to z. The authored box
    // gives 100 + 5 + 5 = 110. In the last row the parent adds 50, so 60 + 20 + 20 = 100; applying
    // the scale of 3 would give 180.
    const struct {
        const char* name;
        engine::Vector3 parentPosition;
        engine::Vector3 localPosition;
        float scale;
        float centerZ;
        float sizeZ;
        engine::Vector3 end;
    } cases[] = {
        {"authored box", {}, {3.0f, 1.0f, 100.0f}, 1.0f, 5.0f, 10.0f, {3.0f, 1.0f, 110.0f}},
        {"centred box", {}, {3.0f, 1.0f, 100.0f}, 1.0f, 0.0f, 10.0f, {3.0f, 1.0f, 105.0f}},
        {"world position, scale ignored",
         {0.0f, 0.0f, 50.0f},
         {2.0f, 0.0f, 10.0f},
         3.0f,
         20.0f,
         40.0f,
         {2.0f, 0.0f, 100.0f}},
    };
    engine::HeadlessDriver driver;
    driver.GetApp().RegisterScene("Track", [](engine::Scene&) {});
    driver.GetApp().LoadSceneNow("Track");
    engine::Scene& scene = *driver.GetApp().ActiveScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& parent = scene.CreateObject("Parent");
        parent.GetTransform().SetPosition(c.parentPosition);
        engine::SceneObject& segment = scene.CreateObject("Segment", &parent);
        segment.GetTransform().SetLocalPosition(c.localPosition);
        segment.GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
        auto& box = segment.AddComponent<engine::BoxCollider>();
        box.center.z = c.centerZ;
        box.size.z = c.sizeZ;
        EXPECT_EQ(segment.AddComponent<track::EnviroSet>().GetSetupEndPoint(), c.end);
    }
}

TEST(EnviroSetupEndPointTest, ABoxAddedAfterCreationIsLookedUpAndNoBoxIsReported) {
    engine::HeadlessDriver driver;
    driver.GetApp().RegisterScene("Track", [](engine::Scene&) {});
    driver.GetApp().LoadSceneNow("Track");
    engine::SceneObject& segment = driver.GetApp().ActiveScene()->CreateObject("Segment");
    auto& set = segment.AddComponent<track::EnviroSet>();
    // With no box on the object the call throws, and the failed lookup must not stick: the next
    // call finds the box added in between.
    EXPECT_THROW(set.GetSetupEndPoint(), std::logic_error);
    // With the centre at 0, half of 8 puts the end at 4.
    segment.AddComponent<engine::BoxCollider>().size.z = 8.0f;
    EXPECT_EQ(set.GetSetupEndPoint(), (engine::Vector3{0.0f, 0.0f, 4.0f}));
    // The box found by the lookup is kept in the component's own field.
    EXPECT_EQ(set.boxCollider, segment.GetComponent<engine::BoxCollider>());
}

// --- CarTimer ---

class CarTimerTest : public ::testing::Test {
protected:
    CarTimerTest() : driver_(kFrame) {
        driver_.GetApp().RegisterScene("Race", [](engine::Scene&) {});
        driver_.GetApp().LoadSceneNow("Race");
        timer_ = &driver_.GetApp().ActiveScene()->CreateObject("Car").AddComponent<CarTimer>();
    }
    engine::HeadlessDriver driver_;
    CarTimer* timer_ = nullptr;
};

// Starting again continues from the stopped value. After 1.0 the time scale is 2, so two frames
// add 2 x 0.25 x 2 = 1.0.
TEST_F(CarTimerTest, CountsScaledFrameTimeOnlyWhileOn) {
    driver_.RunFrames(2);
    EXPECT_EQ(timer_->GetTime(), 0.0f);
    timer_->StartTimer();
    driver_.RunFrames(4);
    EXPECT_EQ(timer_->GetTime(), 1.0f);
    timer_->StopTimer();
    driver_.RunFrames(2);
    EXPECT_EQ(timer_->GetTime(), 1.0f);
    driver_.GetApp().GetTime().SetTimeScale(2.0f);
    timer_->StartTimer();
    driver_.RunFrames(2);
    EXPECT_EQ(timer_->GetTime(), 2.0f);
}

TEST_F(CarTimerTest, AfterRaceCompletedTheTimeStaysTheSameInEveryFrame) {
    timer_->StartTimer();
    driver_.RunFrames(3);
    timer_->RaceCompleted();
    EXPECT_TRUE(timer_->CarCompletedRace());
    // Checks after each frame, so a time that creeps on or jumps back for a single frame is
    // caught.
    for (int frame = 0; frame < 4; ++frame) {
        driver_.RunFrames(1);
        EXPECT_EQ(timer_->GetTime(), 0.75f);
    }
    // Completing the race a second time must neither change the time nor clear the completed
    // state.
    timer_->RaceCompleted();
    driver_.RunFrames(1);
    EXPECT_EQ(timer_->GetTime(), 0.75f);
    EXPECT_TRUE(timer_->CarCompletedRace());
}

// --- Timer ---

TEST(TimerTest, OnlyTheFirstStopLogsTheRealSecondsSinceTheStart) {
    // Declared before the driver, so it is capturing before the app exists and until after it is
    // gone.
    engine::LogCapture logs;
    engine::HeadlessDriver driver(kFrame);
    driver.GetApp().RegisterScene("Bench", [](engine::Scene&) {});
    driver.GetApp().LoadSceneNow("Bench");
    auto& timer = driver.GetApp().ActiveScene()->CreateObject("Timer").AddComponent<Timer>();
    driver.GetApp().GetTime().SetTimeScale(0.5f);  // real time, not game time
    driver.RunFrames(2);
    timer.StartTimer();
    // Five frames of 0.25 make 1.25 real seconds; at half time scale game time would give 0.625.
    // The two frames before the start must not count.
    driver.RunFrames(5);
    timer.StopTimer();
    driver.RunFrames(1);
    timer.StopTimer();
    // A new start does not rearm the timer, so the stop after it logs nothing and the list keeps
    // its single line.
    timer.StartTimer();
    driver.RunFrames(1);
    timer.StopTimer();
    EXPECT_EQ(logs.Lines(), (Lines{{engine::LogLevel::Info, "1.25"}}));
}

TEST(TimerTest, AStopWithoutAStartLogsTheRealTimeSinceTheAppStartedAsAPlainDecimal) {
    // The last row must be written as 0.00001 and not in exponent form.
    const struct {
        float frameTime;
        int frames;
        const char* text;
    } cases[] = {
        {0.25f, 0, "0"},
        {0.1f, 3, "0.3"},  // single precision: as a double the clock reads 0.30000000447...
        {1e-5f, 1, "0.00001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture logs;
        // A new app for each case starts the clock at zero, so the logged time depends only on
        // that row's frames.
        engine::HeadlessDriver driver(c.frameTime);
        driver.GetApp().RegisterScene("Bench", [](engine::Scene&) {});
        driver.GetApp().LoadSceneNow("Bench");
        auto& timer = driver.GetApp().ActiveScene()->CreateObject("Timer").AddComponent<Timer>();
        driver.RunFrames(c.frames);
        timer.StopTimer();
        EXPECT_EQ(logs.Lines(), (Lines{{engine::LogLevel::Info, c.text}}));
    }
}

}  // namespace
}  // namespace car
