#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "audio_camera/music_controller.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "game/game_assets.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "hud/ui_results.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Subscribers of every event and variable of the run, by asset name.
std::map<std::string, size_t> SubscriberCounts(const engine::AssetDatabase& db) {
    std::map<std::string, size_t> counts;
    for (const framework::GameEvent* event : db.All<framework::GameEvent>())
        counts[event->Name()] = event->SubscriberCount();
    return counts;
}

// Shared assets outlive scenes: a scene that leaves a subscriber behind on one of them grows its
// list with every visit and calls into a destroyed component.
TEST(ListenerHygieneTest, FiftyRetriesLeaveEverySharedAssetAsTheFirstRaceFoundIt) {
    const fs::path data =
        fs::temp_directory_path() / ("redline_hygiene_" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    const std::map<std::string, size_t> idle = SubscriberCounts(db);
    {
        engine::HeadlessDriver driver(1.0f / 60.0f);
        engine::App& app = driver.GetApp();
        app.SetDataFolder(data.string());
        app.GetRandom().Seed(5);
        RegisterGameScenes(app, db);
        app.LoadSceneNow(kMenuScene);
        driver.RunFrames(5);
        // The menu's own hand-over: the race id, then the gameplay scene 0.3 s later.
        db.Get<framework::IntEvent>("_raceSelected").Raise(1);
        const int loads = app.SceneLoadCount();
        while (app.SceneLoadCount() == loads) driver.RunFrames(1);
        ASSERT_EQ(app.ActiveScene()->Name(), "MAIN_Scene_VORDEL");
        driver.RunFrames(10);
        const std::map<std::string, size_t> firstRace = SubscriberCounts(db);
        size_t subscribers = 0;
        for (const auto& [name, count] : firstRace) subscribers += count;
        RecordProperty("assets", static_cast<int>(firstRace.size()));
        RecordProperty("subscribers", static_cast<int>(subscribers));
        EXPECT_EQ(firstRace.at("_onLaunchCountdownStart"), idle.at("_onLaunchCountdownStart") + 5)
            << "countdown, dials, progress panel, engine sound and music";

        for (int retry = 1; retry <= 50; ++retry) {
            const int before = app.SceneLoadCount();
            app.FindObjectOfType<hud::UI_Results>(true)->OnTryAgainButtonPressed();
            driver.RunFrames(1);
            ASSERT_EQ(app.SceneLoadCount(), before + 1) << "retry " << retry;
            driver.RunFrames(10);
            ASSERT_EQ(SubscriberCounts(db), firstRace) << "retry " << retry;
        }
        // One music for the whole run, made by the menu and kept through every race.
        EXPECT_EQ(app.FindObjectsOfType<audio_camera::MusicController>(true).size(), 1u);
    }
    // With the app gone, nothing of any scene is left on the assets.
    EXPECT_EQ(SubscriberCounts(db), idle);
    fs::remove_all(data);
}

// Leaving any scene takes every one of its subscribers off the shared assets; what stays is what
// the persistent objects follow, and turning those off too leaves the assets as loaded.
TEST(ListenerHygieneTest, LeavingAnySceneTakesItsSubscribersOffEverySharedAsset) {
    const fs::path data =
        fs::temp_directory_path() / ("redline_hygiene_scenes_" + std::to_string(::getpid()));
    fs::create_directories(data);
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    const std::map<std::string, size_t> idle = SubscriberCounts(db);
    {
        engine::HeadlessDriver driver(1.0f / 60.0f);
        engine::App& app = driver.GetApp();
        app.SetDataFolder(data.string());
        app.GetRandom().Seed(5);
        RegisterGameScenes(app, db);
        const std::vector<std::string> scenes = app.SceneNames();
        app.RegisterScene("Nothing", [](engine::Scene&) {});
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene);
            app.LoadSceneNow(scene);
            driver.RunFrames(10);
            EXPECT_NE(SubscriberCounts(db), idle) << "the scene follows nothing shared";
            app.LoadSceneNow("Nothing");
            driver.RunFrames(1);
            std::vector<engine::Component*> persistent;
            for (const auto& object : app.PersistentScene().Objects())
                for (const auto& component : object->Components())
                    if (component->Enabled()) persistent.push_back(component.get());
            for (engine::Component* component : persistent) component->SetEnabled(false);
            EXPECT_EQ(SubscriberCounts(db), idle);
            for (engine::Component* component : persistent) component->SetEnabled(true);
        }
    }
    fs::remove_all(data);
}

// A component lists what it follows in Subscriptions(), and the engine adds and removes it: a
// call written by hand is a removal someone can forget. Only these sources make such calls.
const std::map<std::string, std::string> kSubscribingByHand = {
    {"engine/core/subscription.h", "the tables' own calls"},
    {"game/ads/ads_placeholder.cpp", "a service filling its own card's button"},
    {"game/scenes/menu_scene.cpp", "a builder filling the buttons of its own scene"},
    {"game/scenes/race_screen.cpp", "a builder filling the buttons of its own scene"},
    {"game/scenes/results_screen.cpp", "a builder filling the buttons of its own scene"},
    {"game/scenes/ui_build.cpp", "a builder filling the lists of its own scene"},
    {"game/scenes/workshop_scene.cpp", "a builder filling the lists of its own scene"},
    {"game/play/play_session.cpp", "not a component: follows the data for the session's life"},
    {"tools/sim/race_run.cpp", "not a component: a judge made and gone within one race"},
    {"quests/quest.cpp", "an asset following its force-end event while it runs"},
    {"quests/task.cpp", "an asset following its events while it runs"},
    {"quests/quest_entry_ui.cpp", "follows its toggle from Awake to OnDestroy, also disabled"},
};

// The sources of the game and the engine under the root, as paths relative to it.
std::vector<std::string> ProductSources(const fs::path& root) {
    static const std::set<std::string> notProduct = {"assets", "bench", "build",
                                                     "docs",   "fuzz",  "tests"};
    std::vector<std::string> sources;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || notProduct.contains(name) ||
            name.starts_with("build"))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                sources.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    return sources;
}

TEST(ListenerHygieneTest, OnlyTheListedSourcesSubscribeByHand) {
    const fs::path root = REDLINE_SOURCE_DIR;
    const std::regex call(R"((\.|->)\s*(Add|Remove)Listener\s*\()");
    std::set<std::string> subscribing;
    for (const std::string& source : ProductSources(root)) {
        std::ifstream in(root / source);
        std::string line;
        while (std::getline(in, line)) {
            const size_t comment = line.find("//");
            if (std::regex_search(line.substr(0, comment), call)) {
                subscribing.insert(source);
                break;
            }
        }
    }
    ASSERT_TRUE(subscribing.contains("engine/core/subscription.h")) << "the scan found nothing";
    for (const std::string& source : subscribing)
        EXPECT_TRUE(kSubscribingByHand.contains(source))
            << source << " subscribes by hand: list it in the component's Subscriptions()";
    for (const auto& [source, why] : kSubscribingByHand)
        EXPECT_TRUE(subscribing.contains(source))
            << source << " (" << why << ") no longer subscribes by hand: take it off the list";
}

}  // namespace
}  // namespace game
