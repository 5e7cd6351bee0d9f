#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/json_reader.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/int_event.h"
#include "game/game_assets.h"
#include "game/scenes/game_scenes.h"
#include "menus/main_menu_controller.h"
#include "progress/user_preferences.h"
#include "tests/desktop/redline_run.h"
#include "tests/game/assets_copy.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::AssetsCopy;
using ::testing::HasSubstr;
using testing::Redline;

// The authored stage with one more race, driven by race 6's opponent, and its scene renamed.
void AddSeventhRace(const AssetsCopy& copy) {
    copy.Edit("stage.json", [](nlohmann::json& stage) {
        stage["raceCount"] = 7;
        stage["gameplayScene"] = "MAIN_Scene_SEVEN";
    });
    copy.Edit("ai/setups.json", [](nlohmann::json& doc) {
        nlohmann::json race7 = doc["aiSetups"].back();
        race7["raceId"] = 7;
        doc["aiSetups"].push_back(race7);
    });
}

TEST(StageTest, TheShippedStageHasSixRacesInItsScene) {
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    const progress::StageSettings& stage = StageOf(db);
    EXPECT_EQ(stage.stage_id, 1);
    EXPECT_EQ(stage.raceCount, 6);
    EXPECT_EQ(stage.gameplayScene, "MAIN_Scene_VORDEL");
    EXPECT_EQ(stage.title, "VORDEL");
}

// A race added to the data is played, listed, saved and refused past the end without a line of
// code changing.
TEST(StageTest, ARaceAddedInTheDataIsRacedAndTheOneAfterItRefused) {
    AssetsCopy copy;
    AddSeventhRace(copy);
    const auto raced =
        Redline({"sim", "--assets", copy.Root(), "--race", "7", "--seed", "1", "--json"});
    ASSERT_EQ(raced.status, 0) << raced.err;
    EXPECT_THAT(raced.out, HasSubstr("\"race\":7"));

    const auto past = Redline({"sim", "--assets", copy.Root(), "--race", "8"});
    EXPECT_EQ(past.status, 2);
    EXPECT_THAT(past.err, HasSubstr("--race: 8 is not a race of the stage (the stage has races "
                                    "1 to 7)"));
}

TEST(StageTest, TheMenuListsEveryRaceOfTheStageInsideTheScreenAndANewSaveHoldsThemAll) {
    AssetsCopy copy;
    AddSeventhRace(copy);
    const fs::path data = fs::path(copy.Root()) / "data";
    fs::create_directories(data);
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, copy.Root());
    engine::HeadlessDriver driver(1.0f / 60.0f);
    engine::App& app = driver.GetApp();
    app.SetDataFolder(data.string());
    RegisterGameScenes(app, db);
    app.LoadSceneNow(kMenuScene);
    driver.RunFrames(2);

    const engine::Vector2Int screen = app.Service<engine::UiSystem>().ScreenSize();
    for (int race = 1; race <= 7; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        const engine::SceneObject* tile =
            app.ActiveScene()->Find("RaceButton" + std::to_string(race));
        ASSERT_NE(tile, nullptr);
        for (engine::Vector2 corner :
             tile->GetComponent<engine::RectTransform>()->ScreenCorners()) {
            EXPECT_GE(corner.x, 0.0f);
            EXPECT_LE(corner.x, float(screen.x));
            EXPECT_GE(corner.y, 0.0f);
            EXPECT_LE(corner.y, float(screen.y));
        }
    }
    EXPECT_EQ(app.ActiveScene()->Find("RaceButton8"), nullptr);
    EXPECT_EQ(app.FindObjectOfType<menus::MainMenuController>()->gameplayScene, "MAIN_Scene_SEVEN");

    const progress::UserPreferences* prefs = progress::UserPreferences::Instance(app);
    ASSERT_NE(prefs, nullptr);
    const auto& records = prefs->playerData.gameProgress.levelsData;
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records.back().race_id, 7);
    EXPECT_EQ(records.back().state, progress::LevelRaceState::Locked);

    // The menu's hand-over loads the scene the stage names.
    db.Get<framework::IntEvent>("_raceSelected").Raise(1);
    const int loads = app.SceneLoadCount();
    while (app.SceneLoadCount() == loads) driver.RunFrames(1);
    EXPECT_EQ(app.ActiveScene()->Name(), "MAIN_Scene_SEVEN");
}

struct PastTheStage {
    std::vector<std::string> args;
    std::string line;
};

void PrintTo(const PastTheStage& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class PastTheStageTest : public ::testing::TestWithParam<PastTheStage> {};

TEST_P(PastTheStageTest, IsARaceNumberRefusedOnceTheStageIsLoaded) {
    const auto run = Redline(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("redline: " + GetParam().line + " (see redline --help)"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PastTheStageTest,
    ::testing::Values(
        PastTheStage{{"sim", "--race", "7"},
                     "--race: 7 is not a race of the stage (the stage has races 1 to 6)"},
        PastTheStage{{"balance", "--grid", "7"},
                     "--grid: 7 is not a race of the stage (the stage has races 1 to 6)"},
        PastTheStage{{"balance", "--races", "5-9", "--seeds", "1"},
                     "--races: 7 is not a race of the stage (the stage has races 1 to 6)"}));

struct BrokenStage {
    std::string name;
    nlohmann::json edit;  // merged into stage.json
    std::string message;
};

class BrokenStageTest : public ::testing::TestWithParam<BrokenStage> {};

TEST_P(BrokenStageTest, IsRefusedNamingTheMember) {
    AssetsCopy copy;
    copy.Edit("stage.json", [](nlohmann::json& stage) { stage.merge_patch(GetParam().edit); });
    engine::AssetDatabase db;
    try {
        LoadGameAssets(db, copy.Root());
        FAIL() << "loaded";
    } catch (const engine::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(copy.Path("stage.json") + ": " + GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenStageTest,
    ::testing::Values(
        BrokenStage{"no_races", {{"raceCount", 0}}, "$.raceCount: a stage has 1 to 60 races"},
        BrokenStage{"too_many_races", {{"raceCount", 61}}, "$.raceCount: a stage has 1 to 60"},
        BrokenStage{"count_as_text", {{"raceCount", "six"}}, "$.raceCount"},
        BrokenStage{"no_scene", {{"gameplayScene", nullptr}}, "$"},
        BrokenStage{"empty_scene", {{"gameplayScene", ""}}, "$.gameplayScene: the scene name"},
        BrokenStage{"stage_zero", {{"stage_id", 0}}, "$.stage_id: a stage is counted from 1"},
        BrokenStage{"misspelt_member", {{"raceCuont", 7}}, "$: unknown member \"raceCuont\""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
