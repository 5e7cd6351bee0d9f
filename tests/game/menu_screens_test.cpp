// The menu scene as a player moves through it: the stage strip under the finger, the way back
// from the race grid, and starting the progress over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/bool_variable.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "menus/ui_select_stage_scroll.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/game/play_fixture.h"
#include "tests/game/race_one_tour.h"
#include "tests/param_name.h"

namespace game {
namespace {

constexpr const char* kDefaultProgress =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
    R"({"stage_id":1,"race_id":2,"state":1},{"stage_id":1,"race_id":3,"state":1},)"
    R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
    R"({"stage_id":1,"race_id":6,"state":1}]}})";
// A finished game: every race won.
constexpr const char* kAllWon = testing::kAllWonSave;

// The menu on a 1080 x 2340 screen, where a canvas unit is a pixel, played by an input script.
class MenuScreensTest : public ::testing::Test {
protected:
    void Start(const std::string& input, const char* saveFile = nullptr) {
        if (saveFile) engine::testing::WriteText(SavePath(), saveFile);
        const PlaySettings options = testing::PlayOptions("MENU_Scene", data_);
        LoadPlayAssets(options, db_);
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 60.0f);
        std::istringstream in(input);
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), db_, options,
                                                 ParseInputScript(in, "input"));
    }
    ~MenuScreensTest() override {
        session_.reset();
        driver_.reset();
    }

    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) {
            session_->BeforeFrame();
            driver_->RunFrames(1);
        }
    }
    engine::SceneObject& Find(const char* name) {
        engine::SceneObject* object = driver_->GetApp().ActiveScene()->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    engine::CanvasGroup& Group(const char* name) {
        return *Find(name).GetComponent<engine::CanvasGroup>();
    }
    // Laid out as a frame would draw it.
    engine::RectTransform& Rect(const char* name) {
        driver_->GetApp().Service<engine::UiSystem>().UpdateLayouts();
        return *Find(name).GetComponent<engine::RectTransform>();
    }
    bool Scrollable() { return db_.Get<framework::BoolVariable>("_isScrollInteractable").Value(); }
    std::string SavePath() const { return data_.Path() + "/userPreferences.dat"; }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_menu_screens"};
    engine::AssetDatabase db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

struct Shown {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{alpha " << s.alpha << ", interactable " << s.interactable << ", blocks "
        << s.blocksRaycasts << "}";
}

Shown ShownOf(const engine::CanvasGroup& group) {
    return {group.alpha, group.interactable, group.blocksRaycasts};
}

constexpr Shown kOn{1.0f, true, true};
constexpr Shown kOff{0.0f, false, false};

struct BackCase {
    const char* when;
    double backAt;  // the stage was tapped at 0.2 s
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.when;
}

class BackToTheStageCard : public MenuScreensTest,
                           public ::testing::WithParamInterface<BackCase> {};

// Whenever back is tapped, even while the fades of the way in still run, the stage card comes
// back whole, its strip takes a tap again, and that tap brings the grid back.
TEST_P(BackToTheStageCard, ShowsTheStageCardAgainAndItsStripChoosesAgain) {
    Start("0.2 tap StageCarousel\n" + std::to_string(GetParam().backAt) +
          " tap BackButton\n"
          "2.0 tap StageCarousel\n");
    RunUntil(1.9);
    EXPECT_EQ(ShownOf(Group("StagePanel")), kOn);
    EXPECT_EQ(ShownOf(Group("RaceGrid")), kOff);
    EXPECT_TRUE(Scrollable());
    RunUntil(2.6);
    EXPECT_EQ(ShownOf(Group("StagePanel")), kOff);
    EXPECT_EQ(ShownOf(Group("RaceGrid")), kOn);
    EXPECT_FALSE(Scrollable());
}

INSTANTIATE_TEST_SUITE_P(Table, BackToTheStageCard,
                         ::testing::Values(BackCase{"after the grid has faded in", 1.0},
                                           BackCase{"while the stage card fades out", 0.3},
                                           BackCase{"while the grid waits to fade in", 0.45}),
                         redline_testing::PrintedName());

TEST_F(MenuScreensTest, OnceARaceIsChosenBackTakesNoTap) {
    Start(
        "0.2 tap StageCarousel\n"
        "1.0 tap RaceButton1\n"
        "1.05 tap BackButton\n");
    RunUntil(1.25);  // before the gameplay scene loads
    EXPECT_FALSE(Find("BackButton").GetComponent<engine::Button>()->IsInteractable() &&
                 Group("RaceGrid").interactable);
    EXPECT_EQ(Group("StagePanel").alpha, 0.0f);
    EXPECT_FALSE(Scrollable());
}

struct ResetCase {
    const char* answer;  // the button tapped on the question
    const char* saved;   // the save file afterwards
    bool raceOneOpen;
    bool raceTwoWon;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.answer;
}

class ResetProgress : public MenuScreensTest, public ::testing::WithParamInterface<ResetCase> {};

// A finished game: resetting asks first; confirmed, the save file holds a new player's progress
// and the grid shows it; cancelled, nothing changes.
TEST_P(ResetProgress, WritesTheDefaultProgressOnlyWhenConfirmed) {
    Start(std::string("0.2 tap ResetProgressButton\n0.5 tap ") + GetParam().answer +
              "\n0.8 tap StageCarousel\n",
          kAllWon);
    RunUntil(0.4);
    EXPECT_TRUE(Find("ResetConfirm").ActiveInHierarchy());
    EXPECT_EQ(engine::testing::ReadText(SavePath()), kAllWon);
    RunUntil(0.7);
    EXPECT_FALSE(Find("ResetConfirm").ActiveInHierarchy());
    EXPECT_EQ(engine::testing::ReadText(SavePath()), GetParam().saved);
    RunUntil(1.5);
    EXPECT_EQ(ShownOf(Group("RaceGrid")), kOn);
    // Open or won, race 1 takes a tap; only its trophy tells the two apart.
    EXPECT_TRUE(Find("RaceButton1").GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Find("RaceButton1").FindChild("Trophy")->ActiveSelf(), !GetParam().raceOneOpen);
    EXPECT_EQ(Find("RaceButton2").FindChild("Trophy")->ActiveSelf(), GetParam().raceTwoWon);
    EXPECT_EQ(Find("RaceButton2").FindChild("LockIcon")->ActiveSelf(), !GetParam().raceTwoWon);
}

INSTANTIATE_TEST_SUITE_P(Table, ResetProgress,
                         ::testing::Values(ResetCase{"ConfirmResetButton", kDefaultProgress, true,
                                                     false},
                                           ResetCase{"CancelResetButton", kAllWon, false, true}),
                         redline_testing::PrintedName());

TEST_F(MenuScreensTest, WhileTheQuestionIsAskedTheStripBehindTakesNoTap) {
    Start(
        "0.2 tap ResetProgressButton\n"
        "0.5 tap StageCarousel\n",
        kAllWon);
    RunUntil(1.2);
    EXPECT_EQ(ShownOf(Group("StagePanel")), kOn);
    EXPECT_EQ(ShownOf(Group("RaceGrid")), kOff);
    EXPECT_TRUE(Find("ResetConfirm").ActiveInHierarchy());
}

struct DragCase {
    std::vector<float> drags;  // one after another, each from the carousel's centre
    float stripX;              // where the strip settles afterwards, in canvas units
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << "drag";
    for (float dx : c.drags) *os << " " << dx;
}

class StageStrip : public MenuScreensTest, public ::testing::WithParamInterface<DragCase> {};

// Three cards (the two stages and the closing one) make the strip longer than the carousel: it
// starts with the first card in the middle, follows the finger at one and a half times its
// movement, stops with the last card there, and settles on the card nearest to where the finger
// lifted.
TEST_P(StageStrip, FollowsTheFingerBetweenItsTwoEnds) {
    std::string input;
    for (size_t i = 0; i < GetParam().drags.size(); ++i)
        input += std::to_string(0.2 + 0.6 * static_cast<double>(i)) + " drag StageCarousel " +
                 std::to_string(GetParam().drags[i]) + " 0 0.4\n";
    Start(input);
    RunUntil(0.1);
    const float middle = Rect("StageCarousel").ScreenCenter().x;
    EXPECT_NEAR(Rect("StageCard1").ScreenCenter().x, middle, 0.01f);
    RunUntil(0.2 + 0.6 * static_cast<double>(GetParam().drags.size()) +
             menus::UI_SelectStageScroll::kSettleSeconds);
    EXPECT_NEAR(Rect("StageStrip").AnchoredPosition().x, GetParam().stripX, 0.01f);
    EXPECT_EQ(ShownOf(Group("StagePanel")), kOn) << "a drag chooses no stage";
    // The cards stand 880 apart, the first in the middle with the strip at 880.
    const int settled = static_cast<int>(std::lround((880.0f - GetParam().stripX) / 880.0f)) + 1;
    EXPECT_NEAR(Rect(("StageCard" + std::to_string(settled)).c_str()).ScreenCenter().x, middle,
                0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, StageStrip,
                         // Lifted at 430, nearer the second card; at -750, nearer the
                         // third; at -430, nearer the second again; at 1180, held at the first.
                         ::testing::Values(DragCase{{-300.0f}, 0.0f},
                                           DragCase{{-500.0f, -500.0f}, -880.0f},
                                           DragCase{{-500.0f, -500.0f, 300.0f}, 0.0f},
                                           DragCase{{200.0f}, 880.0f}),
                         redline_testing::PrintedName());

}  // namespace
}  // namespace game
