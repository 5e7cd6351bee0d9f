// The career in the game: what a race pays and where it goes, the later stages' progress beside
// the save, the moment a stage is completed, and the car as its upgrades make it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "car/engine_controller.h"
#include "car/player_car.h"
#include "career/career.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/replay/replay.h"
#include "game/replay/replay_check.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_names.h"
#include "hud/ui_tachometer.h"
#include "menus/ui_reset_progress.h"
#include "race/race_results.h"
#include "race/time_slip.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/game/race_one_tour.h"
#include "tests/game/second_stage.h"
#include "tests/param_name.h"

namespace game {
namespace {

using engine::testing::ReadText;
using engine::testing::WriteText;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ShiftJudgement = car::ShiftJudgement;

constexpr const char* kStageOneScene = "MAIN_Scene_VORDEL";

constexpr char kNewSave[] =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
    R"({"stage_id":1,"race_id":2,"state":1},{"stage_id":1,"race_id":3,"state":1},)"
    R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
    R"({"stage_id":1,"race_id":6,"state":1}]}})";

// How the player's race went, as the slips and the results list say.
struct Finish {
    float playerTime = 11.0f;
    float opponentTime = 12.0f;
    bool perfectStart = false;
    /// The upshifts as judged, a letter each: P perfect, E early, L late. (A vector here trips
    /// GCC's maybe-uninitialized warning in the optimised table below.)
    const char* shifts = "";
};

// The game on a copy of the assets with a second stage and a data folder of the test's own;
// a race is ended by filling the results and the slips and announcing the finish, as the race
// controller does once both cars are through.
class CareerPlay : public ::testing::Test {
protected:
    CareerPlay() { testing::AddSecondStage(copy_); }
    ~CareerPlay() override { driver_.reset(); }

    // A run of the game in a scene; a gameplay scene plays this race.
    void Start(const std::string& scene, int race = 1, bool inMemory = false) {
        driver_.reset();  // the scenes go before the data they point into
        db_ = std::make_unique<engine::AssetDatabase>();
        LoadGameAssets(*db_, copy_.Root());
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 60.0f);
        app().SetDataFolder(data_.Path());
        if (inMemory) app().KeepDataInMemory();
        RegisterGameScenes(app(), *db_);
        db_->Get<framework::IntVariable>("_currentRaceId").SetValue(race);
        app().LoadSceneNow(scene);
        driver_->RunFrames(1);
    }
    void End(const Finish& f) {
        auto& results = db_->Get<race::RaceResults>("_raceResults");
        results.ResetResults();
        results.AddResult("YOU", f.playerTime, true);
        results.AddResult("POLICE", f.opponentTime, false);
        auto& slips = db_->Get<race::RaceSlips>("_raceSlips");
        slips.player.finishTime = f.playerTime;
        slips.opponent.finishTime = f.opponentTime;
        slips.player.launch =
            f.perfectStart ? car::LaunchJudgement::Perfect : car::LaunchJudgement::TooSlow;
        slips.player.shifts.clear();
        for (const char* judged = f.shifts; *judged; ++judged) {
            race::SlipShift shift;
            shift.judgement = *judged == 'P'   ? ShiftJudgement::Perfect
                              : *judged == 'E' ? ShiftJudgement::Early
                                               : ShiftJudgement::Late;
            slips.player.shifts.push_back(shift);
        }
        db_->Get<framework::GameEvent>("_onRaceFinish").Raise();
        driver_->RunFrames(90);  // the results fade in
    }
    engine::App& app() { return driver_->GetApp(); }
    engine::SceneObject* Find(const std::string& name) { return app().ActiveScene()->Find(name); }
    std::string TextOf(const std::string& name) {
        return Find(name)->GetComponent<engine::Text>()->GetText();
    }
    bool Shown(const std::string& name) {
        const engine::SceneObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }
    std::string SavePath() const { return data_.Path() + "/userPreferences.dat"; }
    std::string CareerPath() const { return data_.Path() + "/career.json"; }
    json CareerFile() const { return json::parse(ReadText(CareerPath())); }

    testing::AssetsCopy copy_;
    engine::testing::TempFolder data_;
    engine::LogCapture log_;
    std::unique_ptr<engine::AssetDatabase> db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// --- Earnings -----------------------------------------------------------------------------------

struct PayCase {
    const char* label;
    const char* scene;
    int race;
    Finish finish;
    std::string labels;
    std::string amounts;
    std::string cash;
    std::int64_t kept;  // the cash the next run reads
};

void PrintTo(const PayCase& c, std::ostream* os) {
    *os << c.label;
}

class CareerPay : public CareerPlay, public ::testing::WithParamInterface<PayCase> {};

// Each line of the pay on the results, and the cash it came to, in the file the next run reads.
TEST_P(CareerPay, ShowsEveryLineAndTheNewCashAndKeepsIt) {
    const PayCase& c = GetParam();
    WriteText(SavePath(), testing::kAllWonSave);  // every race open
    Start(c.scene, c.race);
    EXPECT_FALSE(Shown("PayCard"));
    End(c.finish);
    ASSERT_TRUE(Shown("PayCard"));
    EXPECT_EQ(TextOf("PayLabels"), c.labels);
    EXPECT_EQ(TextOf("PayAmounts"), c.amounts);
    EXPECT_TRUE(Shown("PayCashRow"));
    EXPECT_EQ(TextOf("PayCash"), c.cash);
    Start(kMenuScene);
    EXPECT_EQ(app().Service<career::Career>().Cash(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CareerPay,
    ::testing::Values(PayCase{"a perfect-start win",
                              kStageOneScene,
                              1,
                              {11.2f, 11.65f, true, "PLP"},
                              "Win\nPerfect start\nPerfect shifts (2)\nLead of 0.4 s",
                              "+$500\n+$150\n+$100\n+$100",
                              "$850",
                              850},
                      PayCase{"a loss",
                              kStageOneScene,
                              3,
                              {12.5f, 11.9f, false, "EP"},
                              "Consolation\nPerfect shifts (1)",
                              "+$160\n+$50",
                              "$210",
                              210},
                      PayCase{"a win of stage 2 by a long way",
                              testing::kStageTwoScene,
                              2,
                              {11.0f, 12.5f, false, ""},
                              "Win\nLead of 1.5 s",
                              "+$1,250\n+$250",
                              "$1,500",
                              1500}),
    redline_testing::PrintedName());

TEST_F(CareerPlay, ARaceRunPaysOnceAndAReplayedOnePaysNothing) {
    Start(kStageOneScene);
    End({11.0f, 12.0f, true, ""});
    const std::string paid = ReadText(CareerPath());
    EXPECT_EQ(CareerFile()["cash"], 900);
    // The finish told again, and the results filled again, pay nothing more.
    db_->Get<framework::GameEvent>("_onRaceFinish").Raise();
    driver_->RunFrames(5);
    EXPECT_EQ(ReadText(CareerPath()), paid);
    EXPECT_EQ(TextOf("PayCash"), "$900");

    // A replay's app keeps nothing: the lines it paid show, the cash does not.
    Start(kStageOneScene, 1, /*inMemory=*/true);
    End({11.0f, 12.0f, true, ""});
    EXPECT_EQ(TextOf("PayLabels"), "Win\nPerfect start\nLead of 1.0 s");
    EXPECT_FALSE(Shown("PayCashRow"));
    EXPECT_EQ(ReadText(CareerPath()), paid);
}

TEST_F(CareerPlay, ACorruptCareerFileLeavesTheGamePlayableWithAFreshCareer) {
    WriteText(CareerPath(), R"({"cash": "lots"})");
    Start(kStageOneScene);
    EXPECT_THAT(log_.Texts(engine::LogLevel::Error),
                ElementsAre(HasSubstr("[Career] The career file")));
    End({12.5f, 11.9f, false, ""});
    EXPECT_EQ(TextOf("Headline"), "YOU LOSE");
    EXPECT_EQ(TextOf("PayCash"), "$100");
    EXPECT_EQ(CareerFile()["cash"], 100);
    EXPECT_EQ(ReadText(CareerPath() + ".corrupt"), R"({"cash": "lots"})");
    EXPECT_EQ(log_.Texts(engine::LogLevel::Error).size(), 1u);
}

// --- Stages after the first ---------------------------------------------------------------------

// Stage 2's wins are the career's: they survive a restart, complete nothing in the save (which a
// win taken for stage 1's race of the same number would), and a reset starts them over while the
// money stays the player's.
TEST_F(CareerPlay, ALaterStagesWinsAreKeptBesideTheSaveAndAResetKeepsTheMoney) {
    WriteText(SavePath(), testing::kAllWonSave);
    Start(testing::kStageTwoScene, 1);
    const std::string save = ReadText(SavePath());
    End({11.0f, 12.0f, false, ""});
    EXPECT_EQ(ReadText(SavePath()), save);
    EXPECT_EQ(CareerFile()["stages"], json::parse(R"([{"stage": 2, "races": [3, 2]}])"));
    const json cash = CareerFile()["cash"];

    Start(kMenuScene);
    const auto pressable = [this](const char* name) {
        return Find(name)->GetComponent<engine::Button>()->interactable;
    };
    EXPECT_TRUE(pressable("Stage2RaceButton1"));
    EXPECT_TRUE(pressable("Stage2RaceButton2"));
    app().FindObjectOfType<menus::UI_ResetProgress>()->ConfirmReset();
    EXPECT_EQ(ReadText(SavePath()), kNewSave);
    EXPECT_EQ(CareerFile()["stages"], json::array());
    EXPECT_EQ(CareerFile()["cash"], cash);

    // Stage 2 is locked again; once open it starts from its first race.
    WriteText(SavePath(), testing::kAllWonSave);
    Start(kMenuScene);
    EXPECT_TRUE(pressable("Stage2RaceButton1"));
    EXPECT_FALSE(pressable("Stage2RaceButton2"));
}

// The six races of stage 1 won one after another: the sixth opens stage 2's card and shows the
// stage's moment, once; the save keeps its specified shape throughout.
TEST_F(CareerPlay, TheSixthWinCompletesStageOneOpensStageTwoAndShowsTheMomentOnce) {
    float total = 0.0f;
    for (int race = 1; race <= 6; ++race) {
        SCOPED_TRACE(race);
        Start(kStageOneScene, race);
        const float time = 10.5f + 0.25f * static_cast<float>(race);
        total += time;
        End({time, time + 0.5f, false, "P"});
        EXPECT_EQ(Shown("StageComplete"), race == 6);
    }
    EXPECT_EQ(TextOf("StageCompleteTitle"), "VORDEL");
    EXPECT_EQ(TextOf("StageCompleteTime"), "TOTAL TIME 68.25 s");
    EXPECT_FLOAT_EQ(total, 68.25f);
    // Every cash the career has came from stage 1's races, this one's included.
    EXPECT_EQ(TextOf("StageCompleteEarnings"), "EARNED " + TextOf("PayCash"));
    // Out of the way of the results' buttons, and put away by a tap.
    EXPECT_TRUE(Shown("NextButton"));
    Find("StageComplete")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(Shown("StageComplete"));
    EXPECT_EQ(ReadText(SavePath()), testing::kAllWonSave);

    Start(kMenuScene);
    const engine::SceneObject* card = Find("StageCard2");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->FindChild("LockIcon"), nullptr);

    // A stage completed already has no moment to show.
    Start(kStageOneScene, 6);
    End({10.0f, 12.0f, false, ""});
    EXPECT_FALSE(Shown("StageComplete"));
    EXPECT_EQ(ReadText(SavePath()), testing::kAllWonSave);
}

// --- The car as upgraded ------------------------------------------------------------------------

// The slot's drivetrain, as the engine and the dial took it when they woke.
struct Fitted {
    const car::DrivetrainSettings* engine;
    float startArc;  // the dial's green arc at the start, as a share of the half disc
};

TEST_F(CareerPlay, TheRaceDrivesTheCarAsTheCareerHasUpgradedIt) {
    const auto fitted = [this] {
        Start(kStageOneScene);
        const auto* motor = app().FindObjectOfType<car::EngineController>();
        const auto* dial = app().FindObjectOfType<hud::UI_Tachometer>();
        return Fitted{motor->Drivetrain(),
                      dial->greenRange->Object().GetComponent<engine::Image>()->FillAmount()};
    };
    const Fitted stock = fitted();
    EXPECT_EQ(stock.engine, db_->Get<car::PlayerCar>("_playerCar").stock);
    const float stockAcceleration = stock.engine->gears.front().acceleration;
    const engine::Vector2 stockWindow = stock.engine->perfectStartRPMRate;

    WriteText(CareerPath(), R"({"cash": 0, "upgrades": {"engine": 3, "gearbox": 0, "launch": 2},)"
                            R"( "jobs": [], "stages": []})");
    const Fitted upgraded = fitted();
    EXPECT_EQ(upgraded.engine, &db_->Get<car::PlayerCar>("_playerCar").fitted);
    EXPECT_FLOAT_EQ(upgraded.engine->gears.front().acceleration, stockAcceleration * 1.045f);
    EXPECT_EQ(upgraded.engine->perfectStartRPMRate.x, stockWindow.x - 300.0f);
    EXPECT_EQ(upgraded.engine->perfectStartRPMRate.y, stockWindow.y + 300.0f);
    EXPECT_GT(upgraded.startArc, stock.startArc);
}

// A replay keeps the upgrades it was raced with: played again in an app whose career has none,
// it is the same race frame for frame; the stock car would not be.
TEST_F(CareerPlay, AReplayOfAnUpgradedCarPlaysTheSameRaceAgain) {
    WriteText(CareerPath(), R"({"cash": 0, "upgrades": {"engine": 2, "gearbox": 1, "launch": 0},)"
                            R"( "jobs": [], "stages": []})");
    PlaySettings settings;
    settings.assetsDir = copy_.Root();
    settings.dataDir = data_.Path();
    settings.seed = 3;
    settings.record = data_.Path() + "/race.rlr";
    std::istringstream script(testing::kRaceOneWin);
    engine::AssetDatabase db;
    LoadPlayAssets(settings, db);
    {
        engine::HeadlessDriver driver(1.0f / 60.0f);
        PlaySession session(driver.GetApp(), db, settings, ParseInputScript(script, "script"));
        while (driver.GetApp().GetTime().TimeSinceStart() < 24.0) {
            session.BeforeFrame();
            driver.RunFrames(1);
            session.AfterFrame();
        }
    }
    Replay replay = ReadReplayFile(settings.record);
    EXPECT_EQ(replay.upgrades, (career::UpgradeLevels{2, 1, 0}));
    const ReplayCheck again = VerifyReplay(db, replay);
    EXPECT_EQ(again.firstDifference, 0u);
    EXPECT_THAT(again.summary, HasSubstr(", won"));
    replay.upgrades = {};
    EXPECT_GT(VerifyReplay(db, replay).firstDifference, 0u);
}

}  // namespace
}  // namespace game
