/*
 * Pins when a component's hooks run, from Awake to OnDestroy, across adding, activating, enabling,
 * destroying and scene loads. A Recorder writes each hook as "name.Hook" into log_, and the tests
 * compare that log whole or filtered through With. AddComponent, SetActive and SetEnabled can run
 * hooks at once, while Start, the updates and the end of a deferred Destroy need a frame from the
 * driver. Several tests lengthen the physics step to 1 s, so that a 0.1 s frame has no
 * FixedUpdate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() : driver_(0.1f) {
        app().RegisterScene("Test", [this](Scene& s) {
            // build_ is still empty on the load in the constructor; it is read at each load, so a
            // test can set it and load "Test" again.
            if (build_) build_(s);
        });
        app().LoadSceneNow("Test");
    }
    App& app() { return driver_.GetApp(); }
    // Asked for anew at each call, because a load replaces the active scene.
    Scene& scene() { return *app().ActiveScene(); }

    CallLog log_;  // outlives the app, whose shutdown still calls hooks
    std::function<void(Scene&)> build_;
    HeadlessDriver driver_;
};

TEST_F(LifecycleTest, ComponentAddedAtRunTimeGetsEveryHookInOrder) {
    SceneObject& o = scene().CreateObject("o");
    o.AddComponent<Recorder>(log_, "a");
    // AddComponent has run these two before it returns; Start waits for the next frame.
    EXPECT_THAT(log_.calls, ElementsAre("a.Awake", "a.OnEnable"));
    driver_.RunFrames(1);  // 0.1 s at a 0.02 s physics step: five steps
    EXPECT_THAT(log_.calls, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                        "a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate",
                                        "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, SceneBuilderSetsFieldsBeforeAwake) {
    build_ = [this](Scene& s) {
        SceneObject& o = s.CreateObject("o");
        auto& r = o.AddComponent<Recorder>(log_, "a");
        EXPECT_THAT(log_.calls, IsEmpty()) << "no hook may run while the builder fills fields";
        // Awake runs only after the builder returns, so it sees this label and logs it. For a
        // component added at run time this would be too late.
        r.label = "configured";
    };
    app().LoadSceneNow("Test");
    EXPECT_THAT(log_.calls, ElementsAre("a.Awake(configured)", "a.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    SceneObject& o = scene().CreateObject("o");
    o.SetActive(false);
    o.AddComponent<Recorder>(log_, "a");
    driver_.RunFrames(1);
    EXPECT_THAT(log_.calls, IsEmpty());
    o.SetActive(true);
    driver_.RunFrames(1);
    // The frame adds updates as well, so this asks only that the three hooks are there.
    EXPECT_THAT(log_.With("a."), ::testing::IsSupersetOf({"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, DisabledComponentNeverStartsUntilEnabled) {
    SceneObject& o = scene().CreateObject("o");
    // Inactive while the component is added, or AddComponent would run OnEnable before the
    // component could be disabled.
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(log_, "a");
    r.SetEnabled(false);
    o.SetActive(true);
    driver_.RunFrames(2);
    // Awake needs only an active object; OnEnable and Start also need the component enabled.
    EXPECT_THAT(log_.calls, ElementsAre("a.Awake"));
    log_.calls.clear();
    r.SetEnabled(true);
    app().GetTime().SetFixedDeltaTime(1.0f);  // keep physics out of the picture
    driver_.RunFrames(1);
    EXPECT_THAT(log_.calls, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivationDoesNotRepeatAwake) {
    SceneObject& parent = scene().CreateObject("parent");
    SceneObject& child = scene().CreateObject("child", &parent);
    parent.AddComponent<Recorder>(log_, "p");
    child.AddComponent<Recorder>(log_, "c");
    app().GetTime().SetFixedDeltaTime(1.0f);
    driver_.RunFrames(1);
    log_.calls.clear();

    parent.SetActive(false);
    // The child's own flag stays true; it is off only because its parent is.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(log_.calls, ElementsAre("p.OnDisable", "c.OnDisable"));
    driver_.RunFrames(1);
    EXPECT_THAT(log_.calls, ElementsAre("p.OnDisable", "c.OnDisable"))
        << "no updates while inactive";

    log_.calls.clear();
    parent.SetActive(true);
    // SetActive runs these at once, parent first, with no second Awake.
    EXPECT_THAT(log_.calls, ElementsAre("p.OnEnable", "c.OnEnable"));
}

TEST_F(LifecycleTest, FrameRunsItsPhasesInOrder) {
    app().AddFrameHook(FramePhase::Input, [this] { log_.Add("input"); });
    app().AddFrameHook(FramePhase::PhysicsStep, [this] { log_.Add("physics"); });
    app().AddFrameHook(FramePhase::Tweens, [this] { log_.Add("tweens"); });
    app().AddFrameHook(FramePhase::Draw, [this] { log_.Add("draw"); });
    // As long as the frame, so each frame has exactly one physics step.
    app().GetTime().SetFixedDeltaTime(0.1f);
    struct WithRoutine : Recorder {
        using Recorder::Recorder;
        CallLog* out = nullptr;
        Routine Tick() {
            // Wakes once a frame, after Update and before the tweens, and goes straight back to
            // waiting.
            while (true) {
                co_await NextFrame{};
                out->Add("routine");
            }
        }
        void Start() override {
            Recorder::Start();
            StartRoutine(Tick());
        }
    };
    auto& r = scene().CreateObject("o").AddComponent<WithRoutine>(log_, "a");
    // Set in time, since Start, which launches the routine, waits for the next frame.
    r.out = &log_;
    driver_.RunFrames(1);
    // Drops the frame in which a.Start ran, so the next one shows the plain order.
    log_.calls.clear();
    driver_.RunFrames(1);
    EXPECT_THAT(log_.calls, ElementsAre("input", "a.FixedUpdate", "physics", "a.Update", "routine",
                                        "tweens", "a.LateUpdate", "draw"));
}

TEST_F(LifecycleTest, DeferredDestroyRunsOnTheRestOfTheFrameThenEnds) {
    app().GetTime().SetFixedDeltaTime(1.0f);
    SceneObject& a = scene().CreateObject("a");
    SceneObject& b = scene().CreateObject("b");
    struct Destroyer : Component {
        SceneObject* target = nullptr;
        // b is freed when this frame ends, so the test must not run a second one with target still
        // set.
        void Update() override { GetApp().Destroy(*target); }
    };
    a.AddComponent<Destroyer>().target = &b;
    b.AddComponent<Recorder>(log_, "b");
    driver_.RunFrames(1);
    // a updates first, so Destroy comes before b's Update; b still gets Update and LateUpdate, and
    // its end follows once the frame is through.
    EXPECT_THAT(log_.With("b."), ElementsAre("b.Awake", "b.OnEnable", "b.Start", "b.Update",
                                             "b.LateUpdate", "b.OnDisable", "b.OnDestroy"));
    EXPECT_EQ(scene().Find("b"), nullptr);
    EXPECT_EQ(app().FindObjectsOfType<Recorder>(true).size(), 0u);
}

TEST_F(LifecycleTest, ImmediateDestroyStopsAtOnceButKeepsMemoryUntilTheFrameEnds) {
    app().GetTime().SetFixedDeltaTime(1.0f);
    struct Killer : Component {
        // Has to be set before the first frame, as calling an empty std::function throws.
        std::function<void()> act;
        void Update() override { act(); }
    };
    auto& killer = scene().CreateObject("killer").AddComponent<Killer>();  // updates first
    SceneObject& victim = scene().CreateObject("victim");
    scene().CreateObject("child", &victim).AddComponent<Recorder>(log_, "child");
    auto& recorder = victim.AddComponent<Recorder>(log_, "victim");
    bool destroyedSeenLater = false;
    killer.act = [&] {
        victim.GetApp().DestroyImmediate(victim);
        // A handler held elsewhere may still look at the object this frame: memory must be valid.
        destroyedSeenLater = recorder.IsDestroyed() && victim.IsDestroyed();
    };
    driver_.RunFrames(1);
    EXPECT_TRUE(destroyedSeenLater);
    // Start runs for the whole pass before any Update, so victim has started but never updates.
    EXPECT_THAT(log_.With("victim."), ElementsAre("victim.Awake", "victim.OnEnable", "victim.Start",
                                                  "victim.OnDisable", "victim.OnDestroy"));
    EXPECT_THAT(log_.With("child."), ElementsAre("child.Awake", "child.OnEnable", "child.Start",
                                                 "child.OnDisable", "child.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& o = scene().CreateObject("o");
    auto& r = o.AddComponent<Recorder>(log_, "a");
    app().Destroy(r);
    EXPECT_EQ(o.GetComponent<Recorder>(), &r) << "deferred until the frame ends";
    driver_.RunFrames(1);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene().Find("o"), &o);
    // The filter leaves out Awake, Start and the updates.
    EXPECT_THAT(log_.With("a.On"), ElementsAre("a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

// Components that start in one pass, one of which destroys a component in its Start: the ones
// queued after it still start in that pass.
class StartDestroyTest : public LifecycleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartDestroyTest, LaterComponentsStillStart) {
    struct Killer : Component {
        Component* victim = nullptr;
        void Start() override { GetApp().DestroyImmediate(*victim); }
    };
    auto& first = scene().CreateObject("first").AddComponent<Recorder>(log_, "first");
    auto& killer = scene().CreateObject("killer").AddComponent<Killer>();
    scene().CreateObject("last").AddComponent<Recorder>(log_, "last");
    // The victim was created no later than the killer. If it were taken out of the start queue at
    // once, "last" would move forward, where a loop counting by index could skip it.
    killer.victim = std::string(GetParam()) == "itself" ? static_cast<Component*>(&killer) : &first;
    driver_.RunFrames(2);
    EXPECT_THAT(log_.With("last.Start"), ElementsAre("last.Start"));
    // Two updates in two frames mean that "last" started in the first.
    EXPECT_THAT(log_.With("last.Update"), ElementsAre("last.Update", "last.Update"));
}

INSTANTIATE_TEST_SUITE_P(Victims, StartDestroyTest, ::testing::Values("itself", "earlier"));

TEST_F(LifecycleTest, UnloadingASceneEndsEveryComponentInCreationOrder) {
    app().RegisterScene("Other", [](Scene&) {});
    for (int i = 0; i < 5; ++i) {
        SceneObject& root = scene().CreateObject("root" + std::to_string(i));
        root.AddComponent<Recorder>(log_, "r" + std::to_string(i));
        scene().CreateObject("child", &root).AddComponent<Recorder>(log_, "c" + std::to_string(i));
    }
    // One gone mid-frame already: the unload must not end it twice.
    scene().Find("root2")->GetApp().DestroyImmediate(*scene().Find("root2"));
    // Lets root2's own end go by before the log is cleared.
    driver_.RunFrames(1);
    log_.calls.clear();
    app().LoadSceneNow("Other");
    // One root with its child ends completely before the next begins, OnDisable for both and then
    // OnDestroy for both. r2 and c2 are missing because they had already ended.
    EXPECT_THAT(log_.With(""),
                ElementsAre("r0.OnDisable", "c0.OnDisable", "r0.OnDestroy", "c0.OnDestroy",
                            "r1.OnDisable", "c1.OnDisable", "r1.OnDestroy", "c1.OnDestroy",
                            "r3.OnDisable", "c3.OnDisable", "r3.OnDestroy", "c3.OnDestroy",
                            "r4.OnDisable", "c4.OnDisable", "r4.OnDestroy", "c4.OnDestroy"));
    EXPECT_THAT(app().FindObjectsOfType<Recorder>(true), IsEmpty());
}

TEST_F(LifecycleTest, AFailingHookIsReportedAndOthersStillRun) {
    LogCapture capture;
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    scene().CreateObject("bad").AddComponent<Thrower>();
    // Created after "bad", so its Update comes after the exception.
    scene().CreateObject("good").AddComponent<Recorder>(log_, "good");
    driver_.RunFrames(1);
    EXPECT_THAT(log_.With("good.Update"), ElementsAre("good.Update"));
    // The report names the hook, the object, the component type and the exception's text.
    EXPECT_THAT(capture.Texts(LogLevel::Error),
                ElementsAre("exception in Update of bad (Thrower): boom"));
}

}  // namespace
}  // namespace engine::testing
