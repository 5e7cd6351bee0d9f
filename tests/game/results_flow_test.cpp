#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio_camera/music_controller.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/scenes/scene_names.h"
#include "hud/ui_time_slip.h"
#include "play_fixture.h"
#include "tests/game/race_one_tour.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The menu, race 1's hint card closed half a second into the race (the tap lands at 2.05 s), the
// car launched in the green and shifted near the top of each gear: a win whose results show from
// about 20 s.
constexpr const char* kWin = testing::kRaceOneWin;

// The card closed as in kWin, no revs at the launch and late shifts: a loss, the results showing
// from about 24.5 s.
constexpr const char* kLoss =
    "0.5 tap StageCarousel\n"
    "1.2 tap RaceButton1\n"
    "2.01 tap StartMenuClose\n"
    "8.9 tap UpshiftButton\n"
    "13.25 tap UpshiftButton\n"
    "16.8 tap UpshiftButton\n";

// The whole game headless on a data folder of the test's own, with a finger on the buttons.
class ResultsFlowTest : public ::testing::Test {
protected:
    // A run of the game: fresh data assets, the saved files of the runs before.
    void Start(const std::string& script) {
        session_.reset();
        driver_.reset();  // the scenes go before the data they point into
        db_ = std::make_unique<engine::AssetDatabase>();
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 60.0f);
        const PlaySettings options = testing::PlayOptions("", data_);
        LoadPlayAssets(options, *db_);
        std::istringstream in(script);
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), *db_, options,
                                                 ParseInputScript(in, "test"));
    }
    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) {
            session_->BeforeFrame();
            driver_->RunFrames(1);
            session_->AfterFrame();
        }
    }
    // An object of the active scene by its name, or by "Parent/Child".
    engine::SceneObject* Find(const std::string& path) const {
        size_t slash = path.find('/');
        engine::SceneObject* object = driver_->GetApp().ActiveScene()->Find(path.substr(0, slash));
        while (object && slash != std::string::npos) {
            const size_t from = slash + 1;
            slash = path.find('/', from);
            const std::string name = path.substr(from, slash - from);
            engine::SceneObject* parent = object;
            object = nullptr;
            for (engine::SceneObject* child : parent->Children())
                if (child->Name() == name) object = child;
        }
        return object;
    }
    const std::string& Scene() const { return driver_->GetApp().ActiveScene()->Name(); }
    std::string TextOf(const std::string& name) const {
        return Find(name)->GetComponent<engine::Text>()->GetText();
    }
    hud::UI_TimeSlip& Slip() const { return *Find("TimeSlip")->GetComponent<hud::UI_TimeSlip>(); }
    // The menu shows the grid, taking taps, and not the stage card.
    bool OnTheRaceGrid() const {
        const auto* grid = Find("RaceGrid")->GetComponent<engine::CanvasGroup>();
        const auto* stage = Find("StagePanel")->GetComponent<engine::CanvasGroup>();
        return grid->alpha == 1.0f && grid->interactable && grid->blocksRaycasts &&
               stage->alpha == 0.0f && !stage->blocksRaycasts;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(data_.Path() + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_results_flow"};
    std::unique_ptr<engine::AssetDatabase> db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

// The slip covers the results while open: a tap on the next button's spot does nothing.
TEST_F(ResultsFlowTest, TheTimeSlipButtonOpensBothSlipsAndCloseShutsThem) {
    Start(std::string(kWin) +
          "21.5 tap TimeSlipButton\n"
          "22.0 tap NextButton\n"
          "22.5 tap CloseSlipButton\n");
    RunUntil(21.4);
    EXPECT_EQ(TextOf("Headline"), "YOU WIN");
    EXPECT_THAT(TextOf("Margin"), StartsWith("+"));
    // The race's first finish: there was no time to beat.
    EXPECT_FALSE(Find("NewBest")->ActiveSelf());
    EXPECT_FALSE(Slip().IsOpen());
    EXPECT_TRUE(Find("PayCard")->ActiveSelf());

    RunUntil(22.3);
    ASSERT_TRUE(Slip().IsOpen());
    // The pay card reaches below the slip's paper: it goes while the slip is open.
    EXPECT_FALSE(Find("PayCard")->ActiveSelf());
    EXPECT_EQ(Find("TimeSlip")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(Scene(), "MAIN_Scene_VORDEL");
    EXPECT_EQ(TextOf("SlipLabels"),
              "REACTION TIME\nLAUNCH AT\n60 FEET\n330 FEET\n1/8 MILE\n1000 FEET\n1/4 MILE\n"
              "FINISH\nFINISH SPEED\nTOP SPEED\nSHIFT 1-2 AT\nSHIFT 2-3 AT\nSHIFT 3-4 AT\n"
              "AI AIMED 1-2 AT\nAI AIMED 2-3 AT\nAI AIMED 3-4 AT\nAI AIMED 4-5 AT");
    EXPECT_EQ(TextOf("PlayerName"), "YOU");
    EXPECT_EQ(TextOf("OpponentName"), "POLICE");
    // Row 8 is the finish: the times of the results rows.
    const auto line = [](std::string text, int n) {
        for (int i = 0; i < n; ++i) text.erase(0, text.find('\n') + 1);
        return text.substr(0, text.find('\n'));
    };
    EXPECT_EQ(line(TextOf("SlipPlayer"), 7), TextOf("Result1/TimeText"));
    EXPECT_EQ(line(TextOf("SlipOpponent"), 7), TextOf("Result2/TimeText"));
    EXPECT_THAT(line(TextOf("SlipPlayer"), 1), HasSubstr("PERFECT"));

    RunUntil(23.0);
    EXPECT_FALSE(Slip().IsOpen());
    EXPECT_EQ(Find("TimeSlip")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_TRUE(Find("PayCard")->ActiveSelf());
}

// After a loss the races button goes back to the race grid, where the race can be chosen again;
// the music of the first visit is the only one.
TEST_F(ResultsFlowTest, ALossOffersTheRacesAndTheGridWorksAgain) {
    Start(std::string(kLoss) +
          "25.5 tap RacesButton\n"
          "26.5 tap RaceButton1\n");
    RunUntil(25.4);
    EXPECT_EQ(TextOf("Headline"), "YOU LOSE");
    EXPECT_THAT(TextOf("Margin"), StartsWith("-"));
    EXPECT_TRUE(Find("RacesButton")->ActiveSelf());
    EXPECT_FALSE(Find("NextButton")->ActiveSelf());
    RunUntil(26.0);
    EXPECT_EQ(Scene(), kMenuScene);
    EXPECT_TRUE(OnTheRaceGrid());
    RunUntil(28.0);
    EXPECT_EQ(Scene(), "MAIN_Scene_VORDEL");
    EXPECT_EQ(driver_->GetApp().FindObjectsOfType<audio_camera::MusicController>(true).size(), 1u);
    std::stringstream journal;
    session_->Finish(journal);
    // Each visit of the menu tells its own choice.
    std::vector<std::string> lines;
    for (std::string line; std::getline(journal, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u) << journal.str();
    EXPECT_THAT(lines[0], ::testing::EndsWith("race 1 chosen"));
    EXPECT_THAT(lines[1], HasSubstr(": race 1, POLICE "));
    EXPECT_THAT(lines[2], StartsWith("scene MENU_Scene from 25.5"));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": race 1 chosen"));
}

// A win offers the way back to the grid too, beside the next race.
TEST_F(ResultsFlowTest, AWinOffersTheRacesBesideTheNextRace) {
    Start(std::string(kWin) + "21.5 tap RacesButton\n");
    RunUntil(21.4);
    EXPECT_TRUE(Find("NextButton")->ActiveSelf());
    EXPECT_TRUE(Find("RacesButton")->ActiveSelf());
    RunUntil(22.0);
    EXPECT_EQ(Scene(), kMenuScene);
    EXPECT_TRUE(OnTheRaceGrid());
}

// Race 1 again for a player who has won it, as kWin drives it: no hint card, so the race starts
// half a second sooner.
constexpr const char* kWinAgain =
    "0.5 tap StageCarousel\n"
    "1.2 tap RaceButton1\n"
    "5.6 press ThrottleButton\n"
    "7.2 release ThrottleButton\n"
    "8.4 tap UpshiftButton\n"
    "10.75 tap UpshiftButton\n"
    "14.3 tap UpshiftButton\n";

// Race 1 won, then chosen again on the grid, where it is completed, and won in the same time: the
// save file stays as the first win left it, byte for byte, and so does the record, which was
// not beaten.
TEST_F(ResultsFlowTest, ACompletedRaceWonAgainLeavesTheSaveAsItWas) {
    Start(kWin);
    RunUntil(21.5);
    ASSERT_EQ(TextOf("Headline"), "YOU WIN");
    const std::string time = TextOf("Result1/TimeText");
    const std::string save = ReadFile("userPreferences.dat");
    const std::string records = ReadFile("records.json");
    ASSERT_FALSE(save.empty());
    ASSERT_FALSE(records.empty());

    Start(kWinAgain);
    RunUntil(21.0);
    ASSERT_EQ(Scene(), "MAIN_Scene_VORDEL");
    ASSERT_EQ(TextOf("Headline"), "YOU WIN");
    EXPECT_EQ(TextOf("Result1/TimeText"), time);
    EXPECT_FALSE(Find("NewBest")->ActiveSelf());
    EXPECT_EQ(ReadFile("userPreferences.dat"), save);
    EXPECT_EQ(ReadFile("records.json"), records);
}

// The loss is the race's first finish, with nothing to beat; the win after it beats its time.
TEST_F(ResultsFlowTest, NewBestShowsOnlyWhenAnEarlierTimeIsBeaten) {
    Start(kLoss);
    RunUntil(25.4);
    ASSERT_EQ(TextOf("Headline"), "YOU LOSE");
    EXPECT_FALSE(Find("NewBest")->ActiveSelf());
    const std::string lossRecords = ReadFile("records.json");

    Start(kWin);
    RunUntil(21.5);
    ASSERT_EQ(TextOf("Headline"), "YOU WIN");
    EXPECT_TRUE(Find("NewBest")->ActiveSelf());
    EXPECT_NE(ReadFile("records.json"), lossRecords);
}

// The next visit of the menu shows the won race's best time on its button.
TEST_F(ResultsFlowTest, TheGridShowsTheBestTimeOfAWonRace) {
    Start(kWin);
    RunUntil(21.5);
    const std::string time = TextOf("Result1/TimeText");
    Start("0.5 tap StageCarousel\n");
    RunUntil(1.2);
    engine::SceneObject* best = Find("RaceButton1/BestTime");
    ASSERT_NE(best, nullptr);
    EXPECT_TRUE(best->ActiveInHierarchy());
    EXPECT_EQ(best->GetComponent<engine::Text>()->GetText(), "BEST " + time);
    EXPECT_FALSE(Find("RaceButton2/BestTime")->ActiveSelf());
}

}  // namespace
}  // namespace game
