/*
 * Runs a component's coroutines in a headless app with a fixed frame length and checks in which
 * frame each step happens. Stepper's routines append entries to a list, most with the frame number
 * after an @; the tests start them with StartRoutine, advance the app with RunFrames and compare
 * the list. The first step runs inside StartRoutine and later ones inside frames, so the numbers
 * show where each wait ended. Other tests cover what ends a routine early, using RunningCount to
 * see that it is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

/// A component whose routines write the frame number at each step into a list.
class Stepper : public Component {
public:
    std::vector<std::string> steps;

    std::string Frame() const { return std::to_string(GetTime().FrameCount()); }

    // Writes one begin entry, then one resume entry after each wait. The parameters are taken by
    // value, so the coroutine frame keeps its own copies for the later steps.
    Routine Waits(float seconds, int times) {
        steps.push_back("begin@" + Frame());
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{seconds};
            steps.push_back("resume@" + Frame());
        }
    }
    Routine WaitsRealtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("real@" + Frame());
    }
    Routine Child() {
        steps.push_back("child-begin@" + Frame());
        co_await NextFrame{};
        steps.push_back("child-end@" + Frame());
    }
    Routine Parent() {
        steps.push_back("parent-begin@" + Frame());
        // The child's first step runs at once, in the parent's frame, and the parent goes on in
        // the same frame in which the child ends.
        co_await Child();
        steps.push_back("parent-end@" + Frame());
    }
    // Has no end of its own, so it ticks once a frame until something outside stops it; a stop
    // that fails shows up as an extra tick.
    Routine Forever() {
        while (true) {
            co_await NextFrame{};
            steps.push_back("tick@" + Frame());
        }
    }
    Routine DeactivatesItself() {
        co_await NextFrame{};
        steps.push_back("deactivating");
        // This stops the object's routines, the running one included. The current step still goes
        // on to the next co_await, but nothing resumes it there, so the last entry must never
        // appear.
        Object().SetActive(false);
        steps.push_back("still running this step");
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine Fails() {
        // Waiting first moves the throw out of StartRoutine and into a later frame, where the app
        // has to deal with it.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    explicit RoutineTest(float dt = 0.1f) : driver_(dt) {
        app().RegisterScene("Test", [](Scene&) {});
        // Makes the scene active at once, so the next line can use ActiveScene without running a
        // frame.
        app().LoadSceneNow("Test");
        stepper_ = &app().ActiveScene()->CreateObject("o").AddComponent<Stepper>();
    }
    App& app() { return driver_.GetApp(); }

    HeadlessDriver driver_;
    // Borrowed from an object in the active scene, so it must not be used once that object is
    // gone.
    Stepper* stepper_;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    driver_.RunFrames(2);
    // Two frames have run and none follows, so the entry can only come from this call.
    stepper_->StartRoutine(stepper_->Waits(0.25f, 1));
    EXPECT_THAT(stepper_->steps, ElementsAre("begin@2"));
}

struct WaitCase {
    float frameTime;
    float wait;
    int times;
    std::vector<std::string> expected;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.wait << " s x" << c.times << " at " << c.frameTime << " s frames";
}

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, WaitResumesInTheFirstFrameAtOrPastItsEnd) {
    const WaitCase& c = GetParam();
    // Each case needs its own frame length, so the test builds its own driver.
    HeadlessDriver driver(c.frameTime);
    driver.GetApp().RegisterScene("Test", [](Scene&) {});
    driver.GetApp().LoadSceneNow("Test");
    auto& s = driver.GetApp().ActiveScene()->CreateObject("o").AddComponent<Stepper>();
    driver.RunFrames(1);
    s.StartRoutine(s.Waits(c.wait, c.times));
    // Runs on to frame 21, past the last expected resume in frame 19, so that a surplus resume
    // would show too.
    driver.RunFrames(20);
    EXPECT_EQ(s.steps, c.expected);
}

// With 0.1 s frames, a wait of 0.25 s begun at t = 0.1 ends at 0.35, between frames 3 and 4, and
// resumes in frame 4. With 1/60 s frames, 0.1 s is six frames, so three waits begun in frame 1 end
// in frames 7, 13 and 19.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaitTest,
    ::testing::Values(
        // started in frame 1 at t = 0.1: 0.3 s later is t = 0.4, frame 4
        WaitCase{0.1f, 0.3f, 1, {"begin@1", "resume@4"}},
        // a wait between frames rounds up to the next frame
        WaitCase{0.1f, 0.25f, 1, {"begin@1", "resume@4"}},
        // a zero wait still yields to the next frame
        WaitCase{0.1f, 0.0f, 1, {"begin@1", "resume@2"}},
        // chained waits measure from their own start, so they do not drift
        WaitCase{1.0f / 60.0f, 0.1f, 3, {"begin@1", "resume@7", "resume@13", "resume@19"}}));

TEST_F(RoutineTest, ScaledWaitsStopWithTimeButRealtimeWaitsDoNot) {
    driver_.RunFrames(1);
    stepper_->StartRoutine(stepper_->Waits(0.2f, 1));
    stepper_->StartRoutine(stepper_->WaitsRealtime(0.2f));
    // Scaled time stands still from frame 2 to frame 6, while the realtime wait gets its 0.2 s
    // from frames 2 and 3.
    app().GetTime().SetTimeScale(0.0f);
    driver_.RunFrames(5);
    EXPECT_THAT(stepper_->steps, ElementsAre("begin@1", "real@3"));
    app().GetTime().SetTimeScale(1.0f);
    // Scaled time moves again in frames 7 and 8, which together supply the 0.2 s the first wait
    // still needs.
    driver_.RunFrames(2);
    EXPECT_THAT(stepper_->steps, ElementsAre("begin@1", "real@3", "resume@8"));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    driver_.RunFrames(1);
    stepper_->StartRoutine(stepper_->Parent());
    driver_.RunFrames(3);
    EXPECT_THAT(stepper_->steps,
                ElementsAre("parent-begin@1", "child-begin@1", "child-end@2", "parent-end@2"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    stepper_->StartRoutine(stepper_->Forever());
    driver_.RunFrames(1);
    // Only the component is turned off; its object stays active, so the routine still ticks in
    // frame 2.
    stepper_->SetEnabled(false);
    driver_.RunFrames(1);
    EXPECT_THAT(stepper_->steps, ElementsAre("tick@1", "tick@2"));
    stepper_->Object().SetActive(false);
    // Turning the object on again does not bring the routine back: two more frames add no tick.
    stepper_->Object().SetActive(true);
    driver_.RunFrames(2);
    EXPECT_THAT(stepper_->steps, ElementsAre("tick@1", "tick@2"));
    EXPECT_EQ(app().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectFinishesItsStepSafely) {
    stepper_->StartRoutine(stepper_->DeactivatesItself());
    driver_.RunFrames(3);
    EXPECT_THAT(stepper_->steps, ElementsAre("deactivating", "still running this step"));
    EXPECT_EQ(app().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    stepper_->StartRoutine(stepper_->Forever());
    stepper_->StartRoutine(stepper_->Parent());
    driver_.RunFrames(1);
    // Destroy takes effect at the end of a frame, so one more frame has to run before the count is
    // checked.
    app().Destroy(stepper_->Object());
    driver_.RunFrames(1);
    EXPECT_EQ(app().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    RoutineHandle forever = stepper_->StartRoutine(stepper_->Forever());
    stepper_->StartRoutine(stepper_->Waits(0.1f, 3));
    // Forever has already run up to its first co_await, but it is stopped before any frame resumes
    // it, so no tick appears among the entries.
    stepper_->StopRoutine(forever);
    driver_.RunFrames(4);
    EXPECT_THAT(stepper_->steps, ElementsAre("begin@0", "resume@1", "resume@2", "resume@3"));
}

TEST_F(RoutineTest, AFailingRoutineIsReportedAndRemoved) {
    LogCapture capture;
    stepper_->StartRoutine(stepper_->Fails());
    // The throw comes in the first frame; the second shows that the routine is not run or reported
    // again.
    driver_.RunFrames(2);
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("exception in routine of o (Stepper): routine broke"));
    EXPECT_EQ(app().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    LogCapture capture;
    stepper_->Object().SetActive(false);
    // The handle tests false when nothing was started.
    EXPECT_FALSE(stepper_->StartRoutine(stepper_->Forever()));
    EXPECT_TRUE(capture.Contains("routine not started: o (Stepper) is inactive"));
}

}  // namespace
}  // namespace engine
