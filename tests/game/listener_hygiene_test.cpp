#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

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

}  // namespace
}  // namespace game
