// A second stage added by data alone, to a copy of the shipped assets: its card, its grid, its
// races with its own opponents, and its progress, record and best replay kept apart from stage 1's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/int_event.h"
#include "game/game_assets.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/play/play_settings.h"
#include "game/replay/replay.h"
#include "game/scenes/game_scenes.h"
#include "menus/ui_select_stage_scroll.h"
#include "progress/current_stage.h"
#include "tests/desktop/redline_run.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/game/assets_copy.h"
#include "tests/game/race_one_tour.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::AssetsCopy;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Redline;

constexpr const char* kStageTwoScene = "MAIN_Scene_HARBOUR";

// A new player's save: stage 1's six races, the first open.
constexpr char kNewSave[] =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
    R"({"stage_id":1,"race_id":2,"state":1},{"stage_id":1,"race_id":3,"state":1},)"
    R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
    R"({"stage_id":1,"race_id":6,"state":1}]}})";

// Stage 2 made over: two races in stage 1's look, driven by a list of its own that reuses stage
// 1's drivers and drivetrains: its race 1 is raced as stage 1's race 2 is.
void AddSecondStage(const AssetsCopy& copy) {
    copy.Edit("stages.json", [](json& doc) {
        doc["stages"][1] = json({{"stage_id", 2},
                                 {"title", "HARBOUR"},
                                 {"gameplayScene", kStageTwoScene},
                                 {"raceCount", 2},
                                 {"aiSetups", "setups_stage2"},
                                 {"scenery", "vordel"}});
    });
    copy.Write("ai/setups_stage2.json", {{"aiSetups",
                                          {{{"raceId", 1},
                                            {"aiSettings", "driver_race2"},
                                            {"drivertrainSettings", "opponent_race2"},
                                            {"name", "MARLOW"},
                                            {"look", "sports"}},
                                           {{"raceId", 2},
                                            {"aiSettings", "driver_race5"},
                                            {"drivertrainSettings", "opponent_race5"},
                                            {"name", "VESNA"},
                                            {"look", "sports"}}}}});
}

std::string CardText(const engine::SceneObject& card, const char* name) {
    const engine::SceneObject* text = card.FindChild(name);
    return text ? text->GetComponent<engine::Text>()->GetText() : "";
}

// The menu of the copy with a second stage, on a data folder holding this save (none if empty).
class TwoStageMenu : public ::testing::Test {
protected:
    void Open(const std::string& save) {
        AddSecondStage(copy_);
        if (!save.empty()) engine::testing::WriteText(data_.Path() + "/userPreferences.dat", save);
        LoadGameAssets(db_, copy_.Root());
        app().SetDataFolder(data_.Path());
        RegisterGameScenes(app(), db_);
        app().LoadSceneNow(kMenuScene);
        driver_.RunFrames(1);
        scroll_ = app().FindObjectOfType<menus::UI_SelectStageScroll>();
    }
    engine::App& app() { return driver_.GetApp(); }
    const engine::SceneObject& Card(int n) {
        const engine::SceneObject* card =
            app().ActiveScene()->Find("StageCard" + std::to_string(n));
        EXPECT_NE(card, nullptr) << n;
        return *card;
    }
    const engine::CanvasGroup& Group(const char* name) {
        return *app().ActiveScene()->Find(name)->GetComponent<engine::CanvasGroup>();
    }
    // A tap with the strip standing on the middle one of the three cards.
    void TapTheMiddleCard() {
        scroll_->SetLayoutAtPos(0.5f);
        scroll_->OnClick();
        driver_.RunFrames(40);
    }

    AssetsCopy copy_;
    engine::testing::TempFolder data_;
    engine::LogCapture quiet_;
    engine::AssetDatabase db_;
    engine::HeadlessDriver driver_{1.0f / 60.0f};
    menus::UI_SelectStageScroll* scroll_ = nullptr;
};

TEST_F(TwoStageMenu, TheSecondStageIsLockedUntilEveryRaceOfTheFirstIsWon) {
    Open(testing::kRaceOneWonSave);
    EXPECT_EQ(CardText(Card(1), "StageName"), "VORDEL");
    EXPECT_EQ(CardText(Card(2), "StageName"), "HARBOUR");
    EXPECT_EQ(CardText(Card(2), "StageInfo"), "WIN EVERY RACE OF VORDEL");
    EXPECT_NE(Card(2).FindChild("LockIcon"), nullptr);
    EXPECT_EQ(CardText(Card(3), "StageName"), "COMING SOON");
    EXPECT_EQ(app().ActiveScene()->Find("StageCard4"), nullptr);
    EXPECT_THAT(scroll_->cardStages, ElementsAre(1, 0, 0));

    // A tap on the locked card chooses the open stage before it.
    TapTheMiddleCard();
    EXPECT_FALSE(Group("Stage2RaceGrid").interactable);
    EXPECT_TRUE(Group("RaceGrid").interactable);
    EXPECT_EQ(app().Service<progress::CurrentStage>().Get()->stage_id, 1);
}

TEST_F(TwoStageMenu, OnceOpenItsCardOpensItsOwnGridAndItsRaceLoadsItsScene) {
    Open(testing::kAllWonSave);
    EXPECT_EQ(Card(2).FindChild("LockIcon"), nullptr);
    EXPECT_EQ(CardText(Card(2), "StageInfo"), "2 RACES - 600 M STRAIGHT");
    EXPECT_THAT(scroll_->cardStages, ElementsAre(1, 2, 0));

    TapTheMiddleCard();
    EXPECT_EQ(Group("StagePanel").alpha, 0.0f);
    EXPECT_TRUE(Group("Stage2RaceGrid").interactable);
    EXPECT_EQ(Group("Stage2RaceGrid").alpha, 1.0f);
    EXPECT_FALSE(Group("RaceGrid").interactable);
    EXPECT_EQ(Group("RaceGrid").alpha, 0.0f);
    // Stage 2's own progress: its first race open, its second locked.
    const auto pressable = [this](const char* name) {
        return app().ActiveScene()->Find(name)->GetComponent<engine::Button>()->interactable;
    };
    EXPECT_TRUE(pressable("Stage2RaceButton1"));
    EXPECT_FALSE(pressable("Stage2RaceButton2"));
    EXPECT_EQ(app().ActiveScene()->Find("Stage2RaceButton3"), nullptr);

    db_.Get<framework::IntEvent>("_raceSelected").Raise(1);
    const int loads = app().SceneLoadCount();
    while (app().SceneLoadCount() == loads) driver_.RunFrames(1);
    EXPECT_EQ(app().ActiveScene()->Name(), kStageTwoScene);
}

// The opponent of stage 2's race 1 comes from stage 2's list: it drives as stage 1's race 2
// does, not as stage 1's race 1, under its own name.
TEST(SecondStageSim, RacesTheStagesOwnOpponent) {
    AssetsCopy copy;
    AddSecondStage(copy);
    const auto opponentTime = [&copy](std::vector<std::string> args) {
        args.insert(args.end(), {"--assets", copy.Root(), "--seed", "7", "--json"});
        const auto run = Redline(args);
        EXPECT_EQ(run.status, 0) << run.err;
        const json j = json::parse(run.out);
        for (const json& r : j["results"])
            if (!r["isPlayerCar"].get<bool>()) return r["time"].get<float>();
        return -1.0f;
    };
    const float stageTwo = opponentTime({"sim", "--stage", "2", "--race", "1"});
    EXPECT_EQ(stageTwo, opponentTime({"sim", "--race", "2"}));
    EXPECT_NE(stageTwo, opponentTime({"sim", "--race", "1"}));

    const auto run = Redline(
        {"sim", "--assets", copy.Root(), "--stage", "2", "--race", "1", "--seed", "7", "--json"});
    EXPECT_THAT(run.out, HasSubstr(R"({"stage":2,"race":1,)"));
    EXPECT_THAT(run.out, HasSubstr(R"("carName":"MARLOW")"));
    const auto past = Redline({"sim", "--assets", copy.Root(), "--stage", "2", "--race", "3"});
    EXPECT_EQ(past.status, 2);
    EXPECT_THAT(past.err, HasSubstr("--race: 3 is not a race of the stage (the stage has races "
                                    "1 to 2)"));
}

// Stage 2's race 1 won in the game: its record and its best replay are stage 2's, the replay
// plays stage 2 again, and the save file is left as stage 1 alone has it (a win taken for stage
// 1's race 1 would complete it there).
TEST(SecondStagePlay, AWinKeepsItsRecordAndReplayApartAndLeavesTheSaveAsItWas) {
    AssetsCopy copy;
    AddSecondStage(copy);
    engine::testing::TempFolder data;
    const std::string save = data.Path() + "/userPreferences.dat";
    engine::testing::WriteText(save, kNewSave);
    PlaySettings settings;
    settings.assetsDir = copy.Root();
    settings.dataDir = data.Path();
    settings.scene = kStageTwoScene;
    settings.seed = 3;
    // Race 1's winning finger, from the race's own start.
    std::istringstream script(
        "0.51 tap StartMenuClose\n4.6 press ThrottleButton\n6.2 release ThrottleButton\n"
        "7.4 tap UpshiftButton\n9.75 tap UpshiftButton\n13.3 tap UpshiftButton\n");
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadPlayAssets(settings, db);
    {
        engine::HeadlessDriver driver(1.0f / 60.0f);
        PlaySession session(driver.GetApp(), db, settings, ParseInputScript(script, "script"),
                            /*keepLastReplay=*/true);
        const std::string last = data.Path() + "/" + kLastReplayFile;
        while (!fs::exists(last) && driver.GetApp().GetTime().TimeSinceStart() < 40.0) {
            session.BeforeFrame();
            driver.RunFrames(1);
            session.AfterFrame();
        }
        ASSERT_TRUE(fs::exists(last));
    }

    EXPECT_EQ(engine::testing::ReadText(save), kNewSave);
    const json records = json::parse(engine::testing::ReadText(data.Path() + "/records.json"));
    ASSERT_EQ(records["races"].size(), 1u);
    EXPECT_EQ(records["races"][0]["stage"], 2);
    EXPECT_EQ(records["races"][0]["race"], 1);

    EXPECT_FALSE(fs::exists(data.Path() + "/replays/race1-best.rlr"));
    const std::string best = data.Path() + "/" + BestReplayFile(2, 1);
    EXPECT_EQ(best, data.Path() + "/replays/stage2-race1-best.rlr");
    ASSERT_TRUE(fs::exists(best));
    EXPECT_EQ(ReadReplayFile(best).stage, 2);
    const auto verify = Redline({"replay", best, "--assets", copy.Root(), "--verify"});
    EXPECT_EQ(verify.status, 0) << verify.err;
    EXPECT_THAT(verify.out, HasSubstr("replay ok: stage 2 race 1, "));
    EXPECT_THAT(verify.out, HasSubstr(", won"));
}

}  // namespace
}  // namespace game
