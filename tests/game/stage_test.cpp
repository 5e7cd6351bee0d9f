/*
 * Checks that the number of races, the scene and the opponents of a stage come from the asset
 * data. Most tests edit a private copy of the assets, then load it with LoadGameAssets or hand it
 * to the redline command, and look at either the result or the text of the refusal. A helper that
 * adds a seventh race serves both the command test and the menu test. Two tables cover refusals:
 * numbers out of range on the command line, and stage data that must not load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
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
    // Both files have to change together: a seventh race with no setup of its own is refused at
    // load, as the races_without_setups case below shows.
    copy.Edit("stages.json", [](nlohmann::json& doc) {
        doc["stages"][0]["raceCount"] = 7;
        doc["stages"][0]["gameplayScene"] = "MAIN_Scene_SEVEN";
    });
    copy.Edit("ai/setups.json", [](nlohmann::json& doc) {
        // A copy, not a reference, so changing raceId leaves race 6's entry as it was, and
        // push_back cannot invalidate it.
        nlohmann::json race7 = doc["aiSetups"].back();
        race7["raceId"] = 7;
        doc["aiSetups"].push_back(race7);
    });
}

struct ShippedStage {
    int stage_id;
    const char* title;
    const char* gameplayScene;
    const char* aiSetups;
    const char* scenery;
};

TEST(StageTest, TheShippedStagesHaveSixRacesEachInScenesOfTheirOwn) {
    const ShippedStage shipped[] = {
        {1, "VORDEL", "MAIN_Scene_VORDEL", "setups", "vordel"},
        {2, "HARBOUR", "MAIN_Scene_HARBOUR", "setups_stage2", "harbour"},
    };
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    // The sizes must agree, so a stage added to the data fails here until it gets a row in the
    // table. It also stops the test before a missing stage is looked up.
    ASSERT_EQ(StagesOf(db).stages.size(), std::size(shipped));
    for (const ShippedStage& want : shipped) {
        const progress::StageSettings& stage = StageOf(db, want.stage_id);
        EXPECT_EQ(stage.stage_id, want.stage_id);
        EXPECT_EQ(stage.raceCount, 6) << want.title;
        EXPECT_EQ(stage.gameplayScene, want.gameplayScene);
        EXPECT_EQ(stage.title, want.title);
        EXPECT_EQ(stage.aiSetups, want.aiSetups);
        EXPECT_EQ(stage.scenery, want.scenery);
    }
    EXPECT_EQ(StagesOf(db).nextTitle, "COMING SOON");
}

// A race added to the data is played, listed, saved and refused past the end without a line of
// code changing.
TEST(StageTest, ARaceAddedInTheDataIsRacedAndTheOneAfterItRefused) {
    AssetsCopy copy;
    AddSeventhRace(copy);
    const auto raced =
        Redline({"sim", "--assets", copy.Root(), "--race", "7", "--seed", "1", "--json"});
    // Fatal, with the command's error text, since the output means nothing if the run failed.
    ASSERT_EQ(raced.status, 0) << raced.err;
    EXPECT_THAT(raced.out, HasSubstr("\"race\":7"));

    // The range in the message follows the edited data: 1 to 7 here, against 1 to 6 in the table
    // of refusals further down.
    const auto past = Redline({"sim", "--assets", copy.Root(), "--race", "8"});
    EXPECT_EQ(past.status, 2);
    EXPECT_THAT(past.err, HasSubstr("--race: 8 is not a race of the stage (the stage has races "
                                    "1 to 7)"));
}

TEST(StageTest, TheMenuListsEveryRaceOfTheStageInsideTheScreenAndANewSaveHoldsThemAll) {
    AssetsCopy copy;
    AddSeventhRace(copy);
    // The save goes into a folder inside the copy, apart from any other test's, so the records
    // checked at the end are those of a new save.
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
        // Testing the corners rather than the centre catches a tile that is partly off the screen.
        // A corner exactly on the edge passes.
        for (engine::Vector2 corner :
             tile->GetComponent<engine::RectTransform>()->ScreenCorners()) {
            EXPECT_GE(corner.x, 0.0f);
            EXPECT_LE(corner.x, float(screen.x));
            EXPECT_GE(corner.y, 0.0f);
            EXPECT_LE(corner.y, float(screen.y));
        }
    }
    // Together with the loop above this fixes the number of tiles at the edited raceCount, not at
    // some larger fixed number.
    EXPECT_EQ(app.ActiveScene()->Find("RaceButton8"), nullptr);
    EXPECT_EQ(app.FindObjectOfType<menus::MainMenuController>()->gameplayScene, "MAIN_Scene_SEVEN");

    const progress::UserPreferences* prefs = progress::UserPreferences::Instance(app);
    ASSERT_NE(prefs, nullptr);
    const auto& records = prefs->playerData.gameProgress.levelsData;
    // Fatal because back() on an empty vector is undefined. Seven records show that the new save
    // is sized from the data too.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records.back().race_id, 7);
    EXPECT_EQ(records.back().state, progress::LevelRaceState::Locked);

    // The menu's hand-over loads the scene the stage names.
    db.Get<framework::IntEvent>("_raceSelected").Raise(1);
    // Frames run until the load count moves, so the test does not depend on how many frames the
    // hand-over takes.
    const int loads = app.SceneLoadCount();
    while (app.SceneLoadCount() == loads) driver.RunFrames(1);
    EXPECT_EQ(app.ActiveScene()->Name(), "MAIN_Scene_SEVEN");
}

// One command line and the refusal expected from it, without the "redline: " before it and the
// hint at --help after it, which the test adds.
struct PastTheStage {
    std::vector<std::string> args;
    std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failing case then shows its command line.
void PrintTo(const PastTheStage& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << " ";
}

class PastTheStageTest : public ::testing::TestWithParam<PastTheStage> {};

// Status 2 is the refusal, the same as for race 8 above; a race that runs to its end gives 0.
TEST_P(PastTheStageTest, IsARaceNumberRefusedOnceTheStageIsLoaded) {
    const auto run = Redline(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("redline: " + GetParam().line + " (see redline --help)"));
}

// Each message names the option that carried the number. In "5-9" races 5 and 6 exist, so 7 is the
// first one refused.
INSTANTIATE_TEST_SUITE_P(
    Table, PastTheStageTest,
    ::testing::Values(
        PastTheStage{{"sim", "--race", "7"},
                     "--race: 7 is not a race of the stage (the stage has races 1 to 6)"},
        PastTheStage{{"balance", "--grid", "7"},
                     "--grid: 7 is not a race of the stage (the stage has races 1 to 6)"},
        PastTheStage{{"balance", "--races", "5-9", "--seeds", "1"},
                     "--races: 7 is not a race of the stage (the stage has races 1 to 6)"},
        PastTheStage{{"sim", "--stage", "3"},
                     "--stage: 3 is not a stage of the game (it has stages 1 to 2)"},
        PastTheStage{{"balance", "--stage", "3", "--seeds", "1"},
                     "--stage: 3 is not a stage of the game (it has stages 1 to 2)"}));

// The second stage made over as a stage entry of this test's; the broken cases edit it or the
// first.
nlohmann::json SecondStage() {
    // The opponent list and the look are ones the first stage already uses, and the scene is its
    // own, so what gets refused is what a case's patch changed.
    return {{"stage_id", 2},  {"title", "HARBOUR"},   {"gameplayScene", "MAIN_Scene_HARBOUR"},
            {"raceCount", 2}, {"aiSetups", "setups"}, {"scenery", "vordel"}};
}

// The edit receives the whole document, not just its list of stages. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct BrokenStage {
    std::string name;
    std::function<void(nlohmann::json& stages)> edit;  // of stages.json
    std::string file;                                  // the file the line names
    std::string message;
};

void PrintTo(const BrokenStage& c, std::ostream* os) {
    *os << c.name;
}

// The first stage merged with this.
std::function<void(nlohmann::json&)> First(nlohmann::json patch) {
    // merge_patch replaces the members given and keeps the rest, while a null removes its member:
    // {"gameplayScene", nullptr} leaves the stage without a scene. The patch is captured by value
    // because the function is called long after First has returned.
    return [patch](nlohmann::json& doc) { doc["stages"][0].merge_patch(patch); };
}

// The second stage, made over and merged with this.
std::function<void(nlohmann::json&)> Second(nlohmann::json patch) {
    // Replaces the authored second stage entirely, so these cases do not depend on what it holds.
    // The patch goes onto a fresh entry: {"raceCount", 8} turns its 2 races into 8 and leaves the
    // other members alone.
    return [patch](nlohmann::json& doc) {
        nlohmann::json stage = SecondStage();
        stage.merge_patch(patch);
        doc["stages"][1] = stage;
    };
}

class BrokenStageTest : public ::testing::TestWithParam<BrokenStage> {};

// A load that succeeds is the failure here, hence FAIL after it. The text must hold the file's
// path in the copy, then the JSON path of the member; as it is matched as a substring, a row may
// give only the start of the message.
TEST_P(BrokenStageTest, IsRefusedNamingTheFileAndTheMember) {
    AssetsCopy copy;
    copy.Edit("stages.json", GetParam().edit);
    engine::AssetDatabase db;
    try {
        LoadGameAssets(db, copy.Root());
        FAIL() << "loaded";
    } catch (const engine::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(copy.Path(GetParam().file) + ": " + GetParam().message));
    }
}

// Race counts 0 and 61 lie just outside the allowed 1 to 60. Stage ids must follow their position:
// index 0 takes 1 and index 1 takes 2, so an id of 3 at index 1 is refused. The file named is not
// always the one edited: too many races in stages.json is reported against ai/setups.json, where
// race 7 is the first without a setup.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenStageTest,
    ::testing::Values(
        BrokenStage{"no_races", First({{"raceCount", 0}}), "stages.json",
                    "$.stages[0].raceCount: a stage has 1 to 60 races"},
        BrokenStage{"too_many_races", First({{"raceCount", 61}}), "stages.json",
                    "$.stages[0].raceCount: a stage has 1 to 60"},
        BrokenStage{"count_as_text", First({{"raceCount", "six"}}), "stages.json",
                    "$.stages[0].raceCount"},
        BrokenStage{"no_scene", First({{"gameplayScene", nullptr}}), "stages.json", "$.stages[0]"},
        BrokenStage{"empty_scene", First({{"gameplayScene", ""}}), "stages.json",
                    "$.stages[0].gameplayScene: the scene name"},
        BrokenStage{"stage_zero", First({{"stage_id", 0}}), "stages.json",
                    "$.stages[0].stage_id: a stage is counted from 1"},
        BrokenStage{"misspelt_member", First({{"raceCuont", 7}}), "stages.json",
                    "$.stages[0]: unknown member \"raceCuont\""},
        BrokenStage{"no_stage",
                    [](nlohmann::json& doc) { doc["stages"] = nlohmann::json::array(); },
                    "stages.json", "$.stages: the game needs a stage"},
        BrokenStage{"first_stage_numbered_two", First({{"stage_id", 2}}), "stages.json",
                    "$.stages[0].stage_id: stage 1 comes here"},
        BrokenStage{"stage_skipped", Second({{"stage_id", 3}}), "stages.json",
                    "$.stages[1].stage_id: stage 2 comes here"},
        BrokenStage{"scene_of_another_stage", Second({{"gameplayScene", "MAIN_Scene_VORDEL"}}),
                    "stages.json",
                    "$.stages[1].gameplayScene: another stage plays in \"MAIN_Scene_VORDEL\""},
        BrokenStage{"second_stage_without_races", Second({{"raceCount", 0}}), "stages.json",
                    "$.stages[1].raceCount: a stage has 1 to 60 races"},
        BrokenStage{"unknown_setups_list", Second({{"aiSetups", "setups_nowhere"}}), "stages.json",
                    "$.stages[1].aiSetups: \"setups_nowhere\" names no list of opponent setups"},
        BrokenStage{"unknown_look", Second({{"scenery", "moon"}}), "stages.json",
                    "$.stages[1].scenery: \"moon\" is no scenery look of the game (it has "
                    "\"vordel\", \"harbour\")"},
        // Stage 1's list has setups for races 1 to 6 only.
        BrokenStage{"races_without_setups", Second({{"raceCount", 8}}), "ai/setups.json",
                    "$.aiSetups: has no setup with raceId 7 (every race from 1 to 8 needs one)"},
        BrokenStage{"no_next_card", [](nlohmann::json& doc) { doc.erase("next"); }, "stages.json",
                    "$"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
