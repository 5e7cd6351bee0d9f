/*
 * Runs small scene components in a headless app and checks the frame or update phase in which each
 * one acts. The shared fixture builds a scene with an offset parent, spawns a configured component
 * under it and advances whole frames; entries in calls_ then tell what happened and when. The
 * tests cover delayed calls on real and game time, events fired on enabling, an object following a
 * variable, and a variable receiving an object's world position. Components must be configured
 * before they are enabled, since enabling already starts calls, places objects or writes values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/delayed_event_caller.h"
#include "framework/follow_point.h"
#include "framework/on_enable_event_caller.h"
#include "framework/save_position_to_variable.h"
#include "framework/value_text.h"
#include "framework/vector3_variable.h"

namespace framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

// A running scene at 0.25 s frames (exact in binary, so frame k starts at k * 0.25 s of real
// time) with a parent object moved off the origin, so that local and world positions differ.
// The assets are declared before the driver: they outlive the app, whose shutdown unsubscribes.
class SceneHelpersTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;
    static constexpr engine::Vector3 kParentAt{10.0f, 0.0f, 0.0f};

    // Loads an empty scene at once, because the parent needs an active scene to be created in. No
    // frame runs here, so tests start at frame 0.
    SceneHelpersTest() : driver_(kFrame) {
        app().RegisterScene("S", [](engine::Scene&) {});
        app().LoadSceneNow("S");
        parent_ = &app().ActiveScene()->CreateObject("Parent");
        parent_->GetTransform().SetPosition(kParentAt);
    }

    engine::App& app() { return driver_.GetApp(); }
    int64_t FrameCount() { return app().GetTime().FrameCount(); }
    void Frames(int n) { driver_.RunFrames(n); }

    /// Creates an object under the parent holding a T that configure fills before its hooks run.
    template <class T>
    T& Spawn(const std::function<void(T&)>& configure) {
        engine::SceneObject& object = app().ActiveScene()->CreateObject("Helper", parent_);
        // Inactive while the component is added, so its enabling hooks wait until configure has
        // filled the fields. Activating it afterwards runs them, so a call, placement or write may
        // already have happened when Spawn returns.
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        configure(component);
        object.SetActive(true);
        return component;
    }

    /// An entry that appends "name@frame" to calls_.
    std::function<void()> Record(std::string name) {
        // The frame number is read when the entry runs, not when it is made. The captured name is
        // copied on each run, so one entry can fire repeatedly.
        return [this, name = std::move(name)] {
            calls_.push_back(std::string(name).append("@").append(std::to_string(FrameCount())));
        };
    }

    Vector3Variable point_;
    Calls calls_;
    engine::HeadlessDriver driver_;
    engine::SceneObject* parent_ = nullptr;
};

// --- DelayedEventCaller ---

class DelayedEventCallerTest : public SceneHelpersTest {
protected:
    /// A caller whose lists record "response" and "second"; started on enabling when asked.
    DelayedEventCaller& Caller(float delay, bool unscaled, bool callOnEnable) {
        return Spawn<DelayedEventCaller>([&](DelayedEventCaller& c) {
            c._delay = delay;
            c._setUnscaledTime = unscaled;
            c._callOnEnable = callOnEnable;
            c._response.AddListener(Record("response"));
            c._secondResponse.AddListener(Record("second"));
        });
    }
};

struct DelayCase {
    float delay;
    bool unscaled;
    float timeScale;
    // For 0.5 s of game time at scale 0.5 each frame adds 0.125 s, so the delay has passed in
    // frame 4.
    int64_t firesInFrame;  // frames of 0.25 s; the call starts before frame 1
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.delay << " s " << (c.unscaled ? "real" : "game") << " time at scale " << c.timeScale;
}

class DelayedEventCallerTiming : public DelayedEventCallerTest,
                                 public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedEventCallerTiming, FiresBothListsInTheFirstFrameTheDelayHasPassed) {
    // Set before the caller is spawned, because enabling already starts the delay.
    app().GetTime().SetTimeScale(GetParam().timeScale);
    Caller(GetParam().delay, GetParam().unscaled, true);
    EXPECT_THAT(calls_, IsEmpty());  // never inside the call that started it
    // Ten frames go well past the latest expected one, 4, so a second firing would show up as
    // extra entries.
    Frames(10);
    const std::string at = "@" + std::to_string(GetParam().firesInFrame);
    EXPECT_THAT(calls_, ElementsAre("response" + at, "second" + at));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DelayedEventCallerTiming,
    ::testing::Values(DelayCase{0.0f, true, 1.0f, 1}, DelayCase{0.0f, false, 1.0f, 1},
                      DelayCase{0.0f, false, 0.0f, 1}, DelayCase{0.5f, true, 1.0f, 2},
                      DelayCase{0.5f, false, 1.0f, 2},
                      // Real time ignores the time scale, even a pause.
                      DelayCase{0.5f, true, 0.0f, 2}, DelayCase{0.5f, true, 0.5f, 2},
                      // Game time at half speed takes twice the frames.
                      DelayCase{0.5f, false, 0.5f, 4}, DelayCase{1.0f, false, 2.0f, 2}));

TEST_F(DelayedEventCallerTest, GameTimeDelayWaitsOutAPause) {
    app().GetTime().SetTimeScale(0.0f);
    Caller(0.5f, false, true);
    Frames(8);
    EXPECT_THAT(calls_, IsEmpty());
    app().GetTime().SetTimeScale(1.0f);
    // The eight paused frames add no game time; frames 9 and 10 add 0.25 s each, which completes
    // the 0.5 s in frame 10.
    Frames(8);
    EXPECT_THAT(calls_, ElementsAre("response@10", "second@10"));
}

TEST_F(DelayedEventCallerTest, ClockIsChosenWhenTheCallStarts) {
    DelayedEventCaller& caller = Caller(0.5f, true, true);
    // The call is already pending on real time. If it looked at this field again, it would switch
    // to game time, which the zero scale stops, and would never fire.
    caller._setUnscaledTime = false;
    app().GetTime().SetTimeScale(0.0f);
    Frames(4);
    EXPECT_THAT(calls_, ElementsAre("response@2", "second@2"));
}

TEST_F(DelayedEventCallerTest, EveryCallEventIsItsOwnPendingCall) {
    DelayedEventCaller& caller = Caller(1.0f, true, false);
    Frames(1);
    EXPECT_THAT(calls_, IsEmpty());  // enabling without _callOnEnable starts nothing
    // A delay of 1 s is four frames, so this call from frame 1 fires in frame 5 and the two made
    // in frame 2 fire in frame 6. Each pending call runs both lists before the next one does.
    caller.CallEvent();
    Frames(1);
    caller.CallEvent();
    caller.CallEvent();
    Frames(8);
    EXPECT_THAT(calls_, ElementsAre("response@5", "second@5", "response@6", "second@6",
                                    "response@6", "second@6"));
}

TEST_F(DelayedEventCallerTest, ForceStopEndsEveryPendingCallButNotLaterOnes) {
    DelayedEventCaller& caller = Caller(0.5f, true, false);
    caller.CallEvent();
    Frames(1);
    // Two calls are now pending, from frames 0 and 1, and the stop must end both. The later call
    // starts in frame 9 and fires two frames on, in frame 11.
    caller.CallEvent();
    caller.ForceStop();
    Frames(8);
    EXPECT_THAT(calls_, IsEmpty());
    caller.CallEvent();
    Frames(2);
    EXPECT_THAT(calls_, ElementsAre("response@11", "second@11"));
}

TEST_F(DelayedEventCallerTest, DeactivatingEndsPendingCallsAndReactivatingStartsOne) {
    DelayedEventCaller& caller = Caller(0.5f, true, true);
    // Adds a second pending call to the one started by enabling. Deactivation ends both, and
    // activation in frame 4 starts a single new one, which fires in frame 6.
    caller.CallEvent();
    caller.Object().SetActive(false);
    Frames(4);
    EXPECT_THAT(calls_, IsEmpty());
    caller.Object().SetActive(true);
    Frames(4);
    EXPECT_THAT(calls_, ElementsAre("response@6", "second@6"));
}

TEST_F(DelayedEventCallerTest, MerelyDisablingKeepsThePendingCall) {
    DelayedEventCaller& caller = Caller(0.5f, true, true);
    // Disables the component while its object stays active, which, unlike deactivating the object,
    // leaves the pending call running.
    caller.SetEnabled(false);
    Frames(4);
    EXPECT_THAT(calls_, ElementsAre("response@2", "second@2"));
}

TEST_F(DelayedEventCallerTest, DestroyingEndsPendingCalls) {
    DelayedEventCaller& caller = Caller(0.5f, true, true);
    app().Destroy(caller.Object());
    Frames(4);
    EXPECT_THAT(calls_, IsEmpty());
}

// --- OnEnableEventCaller ---

TEST_F(SceneHelpersTest, OnEnableEventCallerFiresBothListsOnEveryEnabling) {
    // Enabled three times: by Spawn in frame 0, by the component's own switch in frame 2, and by
    // reactivating its object in frame 3. Each one must fire both lists in order.
    auto& caller = Spawn<OnEnableEventCaller>([this](OnEnableEventCaller& c) {
        c._event.AddListener(Record("event"));
        c._secondEvent.AddListener(Record("second"));
    });
    Frames(2);
    caller.SetEnabled(false);
    caller.SetEnabled(true);
    caller.Object().SetActive(false);
    Frames(1);
    caller.Object().SetActive(true);
    EXPECT_THAT(calls_,
                ElementsAre("event@0", "second@0", "event@2", "second@2", "event@3", "second@3"));
}

// --- FollowPoint ---

// Created after the follower, so within each phase it sees what the follower did in it: it
// names the first phase in which the follower stands at the target.
class PhaseProbe : public engine::Component {
public:
    // Keeps a reference to the follower's transform, so the follower must live as long as frames
    // are run with this probe.
    PhaseProbe(const engine::Transform& follower, engine::Vector3 target)
        : follower_(follower), target_(target) {}
    std::string firstSeenIn;

protected:
    void FixedUpdate() override { Look("FixedUpdate"); }
    void Update() override { Look("Update"); }
    void LateUpdate() override { Look("LateUpdate"); }

private:
    void Look(const char* phase) {
        // The empty check keeps the first phase that sees the target; without it, a later phase of
        // the same frame would overwrite the answer.
        if (firstSeenIn.empty() && follower_.Position() == target_) firstSeenIn = phase;
    }
    const engine::Transform& follower_;
    engine::Vector3 target_;
};

struct FollowCase {
    FollowPoint::UpdateType type;
    const char* placesIn;  // the phase of the first frame after an assignment, or "assignment"
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << "places on " << c.placesIn;
}

class FollowPointUpdateType : public SceneHelpersTest,
                              public ::testing::WithParamInterface<FollowCase> {
protected:
    FollowPoint& Follower() {
        return Spawn<FollowPoint>([this](FollowPoint& f) {
            f._point = &point_;
            f._updateType = GetParam().type;
        });
    }
    static std::string At(const engine::Transform& t) { return ValueText(t.Position()); }
};

TEST_P(FollowPointUpdateType, PlacesOnEnablingFromTheStartValue) {
    // Assigned before the follower is spawned, because the placement under test happens while it
    // is being enabled.
    point_.SetStartValue({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(At(Follower().GetTransform()), "(1.00, 2.00, 3.00)");
}

TEST_P(FollowPointUpdateType, FollowsAnAssignmentInItsPhase) {
    const engine::Transform& follower = Follower().GetTransform();
    const engine::Vector3 target{4.0f, 5.0f, 6.0f};
    // Added once the follower exists, so that it looks after the follower within a phase. Added
    // earlier, it would notice a move made in Update only in LateUpdate.
    auto& probe = parent_->AddComponent<PhaseProbe>(follower, target);
    Frames(1);
    point_.SetValue(target);
    const bool onChange = GetParam().type == FollowPoint::UpdateType::OnPointValueChange;
    // No frame has run since the assignment, so just the change-driven type may have moved; the
    // others still stand at the variable's default.
    EXPECT_EQ(At(follower), onChange ? "(4.00, 5.00, 6.00)" : "(0.00, 0.00, 0.00)");
    Frames(1);
    EXPECT_EQ(onChange ? "assignment" : probe.firstSeenIn, GetParam().placesIn);
    EXPECT_EQ(At(follower), "(4.00, 5.00, 6.00)");
}

TEST_P(FollowPointUpdateType, OnlyTheFrameTypesPullAMovedObjectBack) {
    engine::Transform& follower = Follower().GetTransform();
    // Moves the object without assigning the variable, so there is no change to react to. The
    // frame-driven types copy the point again and return to the origin.
    follower.SetPosition({7.0f, 7.0f, 7.0f});
    Frames(2);
    const bool onChange = GetParam().type == FollowPoint::UpdateType::OnPointValueChange;
    EXPECT_EQ(At(follower), onChange ? "(7.00, 7.00, 7.00)" : "(0.00, 0.00, 0.00)");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FollowPointUpdateType,
    ::testing::Values(FollowCase{FollowPoint::UpdateType::OnPointValueChange, "assignment"},
                      FollowCase{FollowPoint::UpdateType::NormalUpdate, "Update"},
                      FollowCase{FollowPoint::UpdateType::AfterUpdate, "LateUpdate"},
                      FollowCase{FollowPoint::UpdateType::PhysicsUpdate, "FixedUpdate"}));

TEST_F(SceneHelpersTest, FollowPointIsSubscribedExactlyWhileEnabled) {
    auto& follower = Spawn<FollowPoint>([this](FollowPoint& f) {
        f._point = &point_;
        f._updateType = FollowPoint::UpdateType::OnPointValueChange;
    });
    const engine::Transform& t = follower.GetTransform();
    follower.SetEnabled(false);
    // Assigned while the follower is disabled, so it must stay put; enabling it again picks up the
    // value that it missed.
    point_.SetValue({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(ValueText(t.Position()), "(0.00, 0.00, 0.00)");
    follower.SetEnabled(true);
    EXPECT_EQ(ValueText(t.Position()), "(1.00, 0.00, 0.00)");
    // Destroyed, its memory freed at the frame's end: a raise must not reach it (ASan).
    app().DestroyImmediate(follower.Object());
    Frames(1);
    point_.SetValue({2.0f, 0.0f, 0.0f});
}

// --- SavePositionToVariable ---

// Fixed steps of 0.125 s give exactly two physics steps per 0.25 s frame. A marker created
// before the writer names the phase, and a listener on the variable tags each write with it.
class SavePositionToVariableTest : public SceneHelpersTest {
protected:
    class PhaseMarker : public engine::Component {
    public:
        explicit PhaseMarker(std::string& phase) : phase_(phase) {}

    protected:
        void FixedUpdate() override { phase_ = "Fixed"; }
        void Update() override { phase_ = "Update"; }
        void LateUpdate() override { phase_ = "Late"; }

    private:
        std::string& phase_;
    };

    SavePositionToVariableTest() {
        app().GetTime().SetFixedDeltaTime(0.125f);
        // Added before a writer is spawned, so phase_ already names the current phase when the
        // writer acts in it.
        parent_->AddComponent<PhaseMarker>(phase_);
        point_.AddListener(
            engine::Action<engine::Vector3>::Of<&SavePositionToVariableTest::Written>(this));
    }
    ~SavePositionToVariableTest() override {
        // Unsubscribes while phase_, which Written reads, is still alive; point_ belongs to the
        // base fixture and is destroyed later.
        point_.RemoveListener(
            engine::Action<engine::Vector3>::Of<&SavePositionToVariableTest::Written>(this));
    }

    SavePositionToVariable& Writer(SavePositionToVariable::UpdateType type) {
        // Set before spawning, because the first write happens during enabling, outside the phases
        // that the marker labels.
        phase_ = "enable";
        return Spawn<SavePositionToVariable>([&](SavePositionToVariable& w) {
            w._vector3Variable = &point_;
            w._updateType = type;
            // Local to the parent at (10, 0, 0), so the expected world position is (11, 2, 3);
            // writing the local one would log (1, 2, 3).
            w.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        });
    }

    void Written(engine::Vector3 value) {
        calls_.push_back(std::string(phase_).append(" ").append(ValueText(value)));
    }

    std::string phase_;
};

struct SaveCase {
    SavePositionToVariable::UpdateType type;
    const char* frameWrite;  // the phase that writes, nullptr for none
    int writesPerFrame;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << "writes on " << (c.frameWrite ? c.frameWrite : "enable only");
}

class SavePositionToVariableUpdateType : public SavePositionToVariableTest,
                                         public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavePositionToVariableUpdateType, WritesTheWorldPositionOnEnablingAndInItsPhase) {
    Writer(GetParam().type);
    Frames(2);
    // Unchanged values are written (and raised) all the same.
    Calls expected{"enable (11.00, 2.00, 3.00)"};
    // Two frames give 2 * writesPerFrame entries after the one from enabling: four for physics,
    // two for the other frame types. With 0 writes the body never runs, so the null frameWrite is
    // not turned into a string.
    for (int i = 0; i < 2 * GetParam().writesPerFrame; ++i)
        expected.push_back(std::string(GetParam().frameWrite).append(" (11.00, 2.00, 3.00)"));
    EXPECT_EQ(calls_, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavePositionToVariableUpdateType,
    ::testing::Values(SaveCase{SavePositionToVariable::UpdateType::OnEnableOnly, nullptr, 0},
                      SaveCase{SavePositionToVariable::UpdateType::NormalUpdate, "Update", 1},
                      SaveCase{SavePositionToVariable::UpdateType::AfterUpdate, "Late", 1},
                      SaveCase{SavePositionToVariable::UpdateType::PhysicsUpdate, "Fixed", 2}));

TEST_F(SavePositionToVariableTest, OnEnableOnlyWritesOncePerEnabling) {
    auto& writer = Writer(SavePositionToVariable::UpdateType::OnEnableOnly);
    Frames(1);
    // The move and the frame after it must leave no entry; the new position, (10, 0, 5) in the
    // world, is written when the writer is enabled again.
    writer.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    Frames(1);
    writer.SetEnabled(false);
    // The marker has overwritten the label during the frames, so it is set again for the write
    // that enabling causes.
    phase_ = "enable";
    writer.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(calls_, ElementsAre("enable (11.00, 2.00, 3.00)", "enable (10.00, 0.00, 5.00)"));
}

}  // namespace
}  // namespace framework::testing
