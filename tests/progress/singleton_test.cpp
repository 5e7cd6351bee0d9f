/*
 * Checks how Singleton finds, makes and gives up the one instance of a type that belongs to an
 * app. Most tests build a small scene, ask for the instance and compare the result with the exact
 * log lines, which tell a found instance from a made one. UserPreferences serves as the main
 * example because waking it reads and writes the save, so a wrong choice of instance also shows in
 * the file. The rest covers destruction, requests made from within Awake or while a scene is
 * built, separate apps and several threads. The log is often cleared just before the request under
 * test, so that the lines of earlier steps do not count.
 */
#include "progress/singleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <ostream>
#include <thread>

#include "save_fixture.h"

namespace progress::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

const std::string kDestroyed =
    "[Singleton] Instance 'UserPreferences' already destroyed on application quit. Won't create "
    "again - returning null.";
// Compared character by character, including the two spaces before the dash.
const std::string kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopening the scene might fix it.";

/// A singleton whose Awake asks for its own instance.
class SelfAsking : public Singleton<SelfAsking> {
public:
    // Stays null unless Awake has run and its request was answered, so the test can tell a refused
    // request from a successful one.
    SelfAsking* seenInAwake = nullptr;

protected:
    void Awake() override { seenInAwake = Instance(GetApp()); }
};

// Has no Awake of its own and touches no save file, so the lines logged around it come from the
// singleton code alone.
class Plain : public Singleton<Plain> {};

using SingletonTest = SaveTest;

TEST_F(SingletonTest, TheSecondRequestGivesTheSameObjectWithoutAnotherMessage) {
    UserPreferences* first = Prefs();
    UserPreferences* second = Prefs();
    EXPECT_EQ(first, second);
    // The first two lines come from the new object's own Awake, which finds no file and saves the
    // defaults. The created line follows, so the instance has already woken when it is announced.
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kNoFile), Info(kSaving), Info(kCreated)));
    EXPECT_THAT(app().FindObjectsOfType<UserPreferences>(true), ElementsAre(first));
}

TEST_F(SingletonTest, AMadeInstanceSurvivesSceneLoads) {
    app().RegisterScene("Menu", [](engine::Scene&) {});
    app().LoadSceneNow("Menu");
    UserPreferences* prefs = Prefs();
    // Living in the persistent scene is what lets the object outlast the second load of "Menu"
    // below, which replaces the active scene.
    EXPECT_EQ(&prefs->Object().GetScene(), &app().PersistentScene());
    app().LoadSceneNow("Menu");
    EXPECT_EQ(Prefs(), prefs);
    EXPECT_FALSE(prefs->IsDestroyed());
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsUsed) {
    app().RegisterScene("Menu", [](engine::Scene& scene) {
        scene.CreateObject("Save Holder").AddComponent<UserPreferences>();
    });
    app().LoadSceneNow("Menu");
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kNoFile), Info(kSaving)));  // its own Awake
    log_.Clear();
    UserPreferences* prefs = Prefs();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->Object().Name(), "Save Holder");
    EXPECT_EQ(&prefs->Object().GetScene(), app().ActiveScene());  // not marked to survive
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Info("[Singleton] Using instance already created: Save Holder")));
    // A second request gives the same object and adds no line: the message about using an existing
    // instance belongs to the first request only.
    EXPECT_EQ(Prefs(), prefs);
    EXPECT_THAT(log_.Lines(), SizeIs(1));
}

// A T that has not woken on an active object has not done its creation step: for the save
// singleton, it never read the file, and its defaults would be saved over the progress.
struct Asleep {
    const char* name;
    // Has to create an object named "Asleep" at the top of the scene's objects, because the test
    // looks it up by that name to deactivate it.
    std::function<void(engine::Scene&)> build;

    friend void PrintTo(const Asleep& c, std::ostream* out) { *out << c.name; }
};

class SingletonPassesOver : public SaveTest, public ::testing::WithParamInterface<Asleep> {};

TEST_P(SingletonPassesOver, AnInstanceThatIsNotAwakeAndMakesOneThatReadsTheFile) {
    // This differs from the defaults in both its states and its number of races. It is written
    // just as the save code writes it, so saving it again after a correct load leaves the bytes as
    // they are.
    const std::string progress =
        R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
        R"({"stage_id":1,"race_id":2,"state":2}]}})";
    WriteText(SavePath(), progress);
    app().RegisterScene("Menu", [&](engine::Scene& scene) { GetParam().build(scene); });
    app().LoadSceneNow("Menu");
    app().ActiveScene()->Find("Asleep")->SetActive(false);  // no-op for those built inactive
    log_.Clear();
    UserPreferences* prefs = Prefs();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->Object().Name(), "(singleton) UserPreferences");
    // There is no line about a missing file, which shows that the new instance found the save and
    // loaded it.
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving), Info(kCreated)));
    EXPECT_EQ(prefs->playerData.gameProgress.GetLevelData(1)->state, LevelRaceState::Completed);
    // Had the sleeping instance been used or saved, the six default races would stand here in
    // place of these two.
    EXPECT_EQ(ReadText(SavePath()), progress);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SingletonPassesOver,
    ::testing::Values(Asleep{"OnAnInactiveObject",
                             [](engine::Scene& scene) {
                                 engine::SceneObject& holder = scene.CreateObject("Asleep");
                                 // The object is switched off before the component is added; on an
                                 // active object the component would wake and read the file.
                                 holder.SetActive(false);
                                 holder.AddComponent<UserPreferences>();
                             }},
                      Asleep{"UnderAnInactiveParent",
                             [](engine::Scene& scene) {
                                 engine::SceneObject& parent = scene.CreateObject("Asleep");
                                 parent.SetActive(false);
                                 // This object is active itself and asleep only through its
                                 // parent, so a check of the object's own flag would wrongly
                                 // accept it.
                                 engine::SceneObject& holder = scene.CreateObject("Holder");
                                 holder.SetParent(&parent);
                                 holder.AddComponent<UserPreferences>();
                             }},
                      Asleep{"WokenThenDeactivated",
                             [](engine::Scene& scene) {
                                 // This one does wake and read the file when the scene loads. The
                                 // test then deactivates it, so having woken once is not enough
                                 // for an instance to be used.
                                 scene.CreateObject("Asleep").AddComponent<UserPreferences>();
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingletonTest, AnInactiveOneBesideAnAwakeOneIsNoSecondInstance) {
    app().RegisterScene("Menu", [](engine::Scene& scene) {
        engine::SceneObject& asleep = scene.CreateObject("Asleep");
        asleep.SetActive(false);
        asleep.AddComponent<Plain>();
        // The sleeping object was created first, so simply taking the first one found would give
        // the wrong instance. Nor may the two be counted as a pair, which would log the error
        // instead.
        scene.CreateObject("Awake").AddComponent<Plain>();
    });
    app().LoadSceneNow("Menu");
    log_.Clear();
    Plain* found = Plain::Instance(app());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Object().Name(), "Awake");
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Info("[Singleton] Using instance already created: Awake")));
}

TEST_F(SingletonTest, TwoInTheSceneAreAnErrorAndTheFirstIsUsed) {
    app().RegisterScene("Menu", [](engine::Scene& scene) {
        scene.CreateObject("First").AddComponent<UserPreferences>();
        scene.CreateObject("Second").AddComponent<UserPreferences>();
    });
    app().LoadSceneNow("Menu");
    log_.Clear();
    UserPreferences* prefs = Prefs();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->Object().Name(), "First");
    // With two awake instances the error takes the place of the usual line about using an existing
    // one.
    EXPECT_THAT(log_.Lines(), ElementsAre(Error(kTooMany)));
    EXPECT_THAT(app().FindObjectsOfType<UserPreferences>(true), SizeIs(2));  // none made or removed
    EXPECT_EQ(app().PersistentScene().Find("(singleton) UserPreferences"), nullptr);
    log_.Clear();
    // The choice is remembered: a repeated request gives the first object again without logging
    // the error a second time.
    EXPECT_EQ(Prefs(), prefs);
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedRequestsGiveNullAndMakeNothing) {
    UserPreferences* prefs = Prefs();
    app().DestroyImmediate(prefs->Object());
    log_.Clear();
    // From here on the answer is null, not a new object. Otherwise code that asks during shutdown
    // would bring the instance back.
    EXPECT_EQ(Prefs(), nullptr);
    // The first request came while the destroyed object still had its memory and the second comes
    // after that is gone, so the answer must not depend on reading the old object.
    driver_->RunFrames(1);  // the memory is freed at the end of the frame
    EXPECT_EQ(Prefs(), nullptr);
    EXPECT_THAT(log_.Lines(), ElementsAre(Warning(kDestroyed), Warning(kDestroyed)));
    EXPECT_THAT(app().FindObjectsOfType<UserPreferences>(true), IsEmpty());
}

TEST_F(SingletonTest, AFoundInstanceEndsWithItsScene) {
    app().RegisterScene("Menu", [](engine::Scene& scene) {
        scene.CreateObject("Save Holder").AddComponent<UserPreferences>();
    });
    app().RegisterScene("Race", [](engine::Scene&) {});
    app().LoadSceneNow("Menu");
    // This request makes the scene's object the known instance. It stays in its scene, so loading
    // "Race" destroys it, and that counts just like a direct destruction.
    ASSERT_NE(Prefs(), nullptr);
    app().LoadSceneNow("Race");
    log_.Clear();
    EXPECT_EQ(Prefs(), nullptr);
    EXPECT_THAT(log_.Lines(), ElementsAre(Warning(kDestroyed)));
}

TEST_F(SingletonTest, AnInstanceThatNeverWokeIsLookedForAnewOnceFreed) {
    app().RegisterScene("Menu", [](engine::Scene& scene) {
        engine::SceneObject& holder = scene.CreateObject("Asleep");
        holder.SetActive(false);
        holder.AddComponent<Plain>();
    });
    app().RegisterScene("Race", [](engine::Scene&) {});
    app().LoadSceneNow("Menu");
    ASSERT_NE(Plain::Instance(app()), nullptr);
    // This load is carried out by the frames run next, not at once as with LoadSceneNow.
    app().LoadScene("Race");
    driver_->RunFrames(2);  // unloaded without OnDestroy (it never woke), then freed
    Plain* made = Plain::Instance(app());
    ASSERT_NE(made, nullptr);
    // The name shows that the result is a made object and not the holder from the unloaded scene.
    // No destruction was recorded for that one, so the request is not answered with null.
    EXPECT_EQ(made->Object().Name(), "(singleton) Plain");
}

TEST_F(SingletonTest, ARequestWhileASceneIsBuiltMakesTheInstanceAtOnce) {
    UserPreferences* seen = nullptr;
    // The request comes from inside the scene's build function, when "Menu" is not yet finished.
    // The new object must go to the persistent scene and be awake on return.
    app().RegisterScene("Menu", [&](engine::Scene&) { seen = Prefs(); });
    app().LoadSceneNow("Menu");
    ASSERT_NE(seen, nullptr);
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kNoFile), Info(kSaving), Info(kCreated)));
    EXPECT_EQ(&seen->Object().GetScene(), &app().PersistentScene());
}

TEST_F(SingletonTest, AnAwakeAskingForItsOwnInstanceDoesNotDeadlock) {
    SelfAsking* made = SelfAsking::Instance(app());
    ASSERT_NE(made, nullptr);
    // Awake runs inside the outer request, so the new object has to be known before its creation
    // is complete. Otherwise the inner request would find nothing and make another, or wait for a
    // lock its own thread holds.
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(SelfAsking::Instance(app()), made);
}

TEST_F(SingletonTest, EachAppHasItsOwnInstances) {
    UserPreferences* first = Prefs();
    engine::HeadlessDriver other;
    // Both apps use the same data folder, so only the app can be what keeps their instances apart.
    other.GetApp().SetDataFolder(folder_.Path());
    UserPreferences* second = UserPreferences::Instance(other.GetApp());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    other.GetApp().DestroyImmediate(second->Object());
    // The destruction is remembered for the other app alone; the fixture's app still gives its own
    // instance.
    EXPECT_EQ(UserPreferences::Instance(other.GetApp()), nullptr);
    EXPECT_EQ(Prefs(), first);
}

TEST_F(SingletonTest, SimultaneousFirstRequestsMakeOneInstance) {
    app().Service<SingletonRegistry>();  // App::Service itself is main-thread only
    constexpr int kThreads = 4;
    // Each thread counts the latch down and waits for the rest, so the four requests begin nearly
    // together and compete for the creation.
    std::latch start(kThreads);
    // Each thread writes only its own slot and the slots are read after the joins, so the array
    // needs no lock.
    UserPreferences* seen[kThreads] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = Prefs();
        });
    for (std::thread& t : threads) t.join();
    for (UserPreferences* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_THAT(app().FindObjectsOfType<UserPreferences>(true), ElementsAre(seen[0]));
    // One set of lines means one creation. A second object made and thrown away would have left
    // its own saving line, even if every thread had received the same pointer.
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kNoFile), Info(kSaving), Info(kCreated)));
}

TEST(SingletonTypeName, DropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(SingletonTypeName(typeid(UserPreferences)), "UserPreferences");
    EXPECT_EQ(SingletonTypeName(typeid(Plain)), "Plain");
    // The template argument goes together with its namespaces. Cutting only at the last "::" of
    // the full name would leave a piece of the argument, since Plain lies inside namespaces
    // itself.
    EXPECT_EQ(SingletonTypeName(typeid(Singleton<Plain>)), "Singleton");
}

}  // namespace
}  // namespace progress::testing
