/*
 * Checks the life of scenes and their objects in a headless app: loading by name, destruction,
 * lookup of objects and components, objects that persist across loads, and transforms through a
 * parent chain. The fixture registers two scenes whose objects carry a Recorder, so lifecycle
 * hooks land in one shared log and their order can be compared. LoadSceneNow and DestroyImmediate
 * act at once, while LoadScene and Destroy wait for the end of the frame, so a test runs a frame
 * before it looks at their result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class SceneTest : public ::testing::Test {
protected:
    SceneTest() : driver_(0.1f) {
        app().RegisterScene("Menu", [this](Scene& s) {
            s.CreateObject("menu-object").AddComponent<Recorder>(log_, "menu");
        });
        app().RegisterScene("Race", [this](Scene& s) {
            s.CreateObject("race-object").AddComponent<Recorder>(log_, "race");
        });
        // Ten frames of 0.1 s would be needed for one fixed step; the tests run fewer, so
        // FixedUpdate stays out of the logs they compare.
        app().GetTime().SetFixedDeltaTime(1.0f);
    }
    App& app() { return driver_.GetApp(); }

    CallLog log_;  // outlives the app, whose shutdown still calls hooks
    HeadlessDriver driver_;
};

TEST_F(SceneTest, LoadByNameTakesEffectAtTheEndOfTheFrame) {
    app().LoadSceneNow("Menu");
    // Gets the menu object's Start over with, so it does not show up in the log compared below.
    driver_.RunFrames(1);
    struct Loader : Component {
        void Update() override { GetApp().LoadScene("Race"); }
    };
    app().ActiveScene()->CreateObject("loader").AddComponent<Loader>();
    log_.calls.clear();
    driver_.RunFrames(1);
    // The old scene finishes its whole frame, LateUpdate included, before it is torn down. The new
    // one wakes in that same frame, but its Start waits for the next.
    EXPECT_THAT(log_.calls, ElementsAre("menu.Update", "menu.LateUpdate", "menu.OnDisable",
                                        "menu.OnDestroy", "race.Awake", "race.OnEnable"));
    EXPECT_EQ(app().ActiveScene()->Name(), "Race");
    log_.calls.clear();
    driver_.RunFrames(1);
    EXPECT_THAT(log_.calls, ElementsAre("race.Start", "race.Update", "race.LateUpdate"));
}

// Keeps the order of Objects(), which the tests compare with the order of creation.
std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& object : scene.Objects()) names.push_back(object->Name());
    return names;
}

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) names.push_back(object->Name());
    return names;
}

TEST_F(SceneTest, DestroyedObjectsLeaveTheRestInCreationOrder) {
    app().LoadSceneNow("Menu");
    Scene& scene = *app().ActiveScene();
    struct Killer : Component {
        std::function<void()> act;
        void Update() override {
            // The function refers to the test's local variables, and clearing it after one run
            // keeps a later frame from repeating the destruction.
            if (act) act();
            act = nullptr;
        }
    };
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    // A child of b, so it has to disappear together with b.
    scene.CreateObject("b1", &b);
    scene.CreateObject("c");
    std::vector<std::string> roots;
    killer.act = [&] {
        // Destroys in the middle of an Update pass. The lookups right after it must already leave
        // out b and b1, and the object created now goes to the end of the order.
        app().DestroyImmediate(b);
        scene.CreateObject("d");
        roots = Names(scene.RootObjects());
        EXPECT_EQ(scene.Find("b1"), nullptr);
        EXPECT_EQ(scene.Find("d")->Name(), "d");
    };
    driver_.RunFrames(1);
    EXPECT_THAT(roots, ElementsAre("menu-object", "killer", "a", "c", "d"));
    EXPECT_THAT(Names(scene), ElementsAre("menu-object", "killer", "a", "c", "d"));
    app().DestroyImmediate(*scene.Find("a"));
    // Moves c to the persistent scene, so it drops out of this scene's list while the others keep
    // their order.
    app().DontDestroyOnLoad(*scene.Find("c"));
    scene.CreateObject("e");
    EXPECT_THAT(Names(scene), ElementsAre("menu-object", "killer", "d", "e"));
    EXPECT_THAT(Names(app().PersistentScene()), ElementsAre("c"));
}

// Asked again and again for one kind, an object answers as it stands now: after kinds come,
// go and are destroyed in between.
TEST_F(SceneTest, GetComponentFollowsComponentsComingAndGoing) {
    app().LoadSceneNow("Menu");
    struct Marker final : Component {};
    SceneObject& o = app().ActiveScene()->CreateObject("o");
    // Asked while there is no Marker, so that a remembered "none" would give a wrong answer once
    // one is added.
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    o.AddComponent<Recorder>(log_, "r");
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    auto& first = o.AddComponent<Marker>();
    EXPECT_EQ(o.GetComponent<Marker>(), &first);
    auto& second = o.AddComponent<Marker>();
    // With two of a kind, the one added first is returned.
    EXPECT_EQ(o.GetComponent<Marker>(), &first);
    EXPECT_NE(o.GetComponent<Recorder>(), nullptr);  // another kind in between
    app().Destroy(first);
    EXPECT_EQ(o.GetComponent<Marker>(), &first) << "a deferred destroy waits for the frame's end";
    driver_.RunFrames(1);
    EXPECT_EQ(o.GetComponent<Marker>(), &second);
    app().DestroyImmediate(second);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr)
        << "destroyed, though still held until the frame ends";
    auto& third = o.AddComponent<Marker>();
    // At this point second is destroyed but still held by the object, so the lookup has to pass
    // over it to reach third.
    EXPECT_EQ(o.GetComponent<Marker>(), &third);
    // An object destroyed at once keeps its components, destroyed, until the frame ends.
    app().DestroyImmediate(o);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
}

TEST_F(SceneTest, UnknownSceneNameIsReportedAndChangesNothing) {
    app().LoadSceneNow("Menu");
    {
        // Lives just for this block, so it hears only what the failed load reports.
        LogCapture capture;
        EXPECT_FALSE(app().LoadScene("Rcae"));
        EXPECT_THAT(capture.Texts(LogLevel::Error),
                    ElementsAre("no scene named \"Rcae\" (known: \"Menu\", \"Race\")"));
    }
    driver_.RunFrames(1);
    EXPECT_EQ(app().ActiveScene()->Name(), "Menu");
    // The immediate load answers an unknown name with an exception, where LoadScene logs an error
    // and returns false.
    EXPECT_THROW(app().LoadSceneNow("nope"), std::invalid_argument);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsAndAreFoundWithTheLoadedScene) {
    app().RegisterScene("WithMusic", [this](Scene& s) {
        SceneObject& music = s.CreateObject("music");
        music.AddComponent<Recorder>(log_, "music");
        s.CreateObject("child", &music);
        // Called after the child is attached, so both go to the persistent scene together.
        s.GetApp().DontDestroyOnLoad(music);
    });
    app().LoadSceneNow("WithMusic");
    app().LoadSceneNow("Race");
    app().LoadSceneNow("Menu");
    // Two more loads have passed without an OnDisable, an OnDestroy or a second Awake for the
    // music object.
    EXPECT_THAT(log_.With("music."), ElementsAre("music.Awake", "music.OnEnable"));
    EXPECT_NE(app().PersistentScene().Find("music"), nullptr);
    EXPECT_NE(app().PersistentScene().Find("child"), nullptr) << "children move with their root";
    EXPECT_EQ(app().FindObjectsOfType<Recorder>().size(), 2u);  // music and menu
    EXPECT_EQ(app().SceneLoadCount(), 3);
}

TEST_F(SceneTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    app().LoadSceneNow("Menu");
    SceneObject& hidden = app().ActiveScene()->CreateObject("hidden");
    hidden.AddComponent<Recorder>(log_, "hidden");
    hidden.SetActive(false);
    // The menu scene brings one active Recorder of its own; the hidden one makes the second count
    // 2.
    EXPECT_EQ(app().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(app().FindObjectsOfType<Recorder>(true).size(), 2u);
}

// The quarter turn is computed in floats and leaves tiny remainders, so the results are compared
// within a tolerance.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(SceneTest, TransformsComposeThroughTheParentChain) {
    app().LoadSceneNow("Menu");
    Scene& s = *app().ActiveScene();
    SceneObject& car = s.CreateObject("car");
    SceneObject& wheel = s.CreateObject("wheel", &car);
    car.GetTransform().SetLocalPosition({0, 0, 10});
    car.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // +z now points to +x
    car.GetTransform().SetLocalScale({2, 2, 2});
    wheel.GetTransform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then the turn, then the move: (0, 0, 1) grows to (0, 0, 2), turns to (2,
    // 0, 0) and lands at (2, 0, 10).
    ExpectNear(wheel.GetTransform().Position(), {2, 0, 10});
    ExpectNear(car.GetTransform().Forward(), {1, 0, 0});

    // This is the car's own world position, so the local position must come out as zero whatever
    // the scale and turn.
    wheel.GetTransform().SetPosition({0, 0, 10});
    ExpectNear(wheel.GetTransform().LocalPosition(), {0, 0, 0});

    wheel.GetTransform().SetPosition({4, 0, 10});
    wheel.SetParent(nullptr);  // keeps its world position
    ExpectNear(wheel.GetTransform().LocalPosition(), {4, 0, 10});
    wheel.SetParent(&car, false);  // keeps its local position: (4, 0, 10) scaled, turned, moved
    // (4, 0, 10) doubles to (8, 0, 20). The turn sends +z to +x and +x to -z, which gives (20, 0,
    // -8), and adding the car's (0, 0, 10) gives (20, 0, 2).
    ExpectNear(wheel.GetTransform().Position(), {20, 0, 2});
    // The wheel hangs under the car again, so this would close a loop in the parent chain.
    EXPECT_THROW(car.SetParent(&wheel), std::invalid_argument);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveObjectDeactivates) {
    app().LoadSceneNow("Menu");
    Scene& s = *app().ActiveScene();
    SceneObject& off = s.CreateObject("off");
    off.SetActive(false);
    SceneObject& o = s.CreateObject("o");
    o.AddComponent<Recorder>(log_, "o");
    // Nothing turns o itself off; the inactive parent alone makes it inactive, which brings one
    // OnDisable and no OnDestroy.
    o.SetParent(&off);
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_THAT(log_.With("o."), ElementsAre("o.Awake", "o.OnEnable", "o.OnDisable"));
    EXPECT_EQ(o.Path(), "off/o");
}

}  // namespace
}  // namespace engine::testing
