#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The menu, race 1 launched in the green and shifted near the top of each gear: a win whose
// results show from about 19.5 s.
constexpr const char* kWin =
    "0.5 tap StageCarousel\n"
    "1.2 tap RaceButton1\n"
    "5.6 press ThrottleButton\n"
    "7.2 release ThrottleButton\n"
    "8.4 tap UpshiftButton\n"
    "10.75 tap UpshiftButton\n"
    "14.3 tap UpshiftButton\n";

// No revs at the launch and late shifts: a loss, the results showing from about 24 s.
constexpr const char* kLoss =
    "0.5 tap StageCarousel\n"
    "1.2 tap RaceButton1\n"
    "8.4 tap UpshiftButton\n"
    "12.75 tap UpshiftButton\n"
    "16.3 tap UpshiftButton\n";

// The whole game headless on a data folder of the test's own, with a finger on the buttons.
class ResultsFlowTest : public ::testing::Test {
protected:
    // A run of the game: fresh data assets, the saved files of the runs before.
    void Start(const std::string& script) {
        session_.reset();
        driver_.reset();  // the scenes go before the data they point into
        db_ = std::make_unique<engine::AssetDatabase>();
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 60.0f);
        const Options options = testing::PlayOptions("", data_);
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

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_results_flow"};
    std::unique_ptr<engine::AssetDatabase> db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

// The slip covers the results while open: a tap on the next button's spot does nothing.
TEST_F(ResultsFlowTest, TheTimeSlipButtonOpensBothSlipsAndCloseShutsThem) {
    Start(std::string(kWin) +
          "21.0 tap TimeSlipButton\n"
          "21.5 tap NextButton\n"
          "22.0 tap CloseSlipButton\n");
    RunUntil(20.9);
    EXPECT_EQ(TextOf("Headline"), "YOU WIN");
    EXPECT_THAT(TextOf("Margin"), StartsWith("+"));
    EXPECT_TRUE(Find("NewBest")->ActiveSelf());
    EXPECT_FALSE(Slip().IsOpen());

    RunUntil(21.8);
    ASSERT_TRUE(Slip().IsOpen());
    EXPECT_EQ(Find("TimeSlip")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(Scene(), "MAIN_Scene_VORDEL");
    EXPECT_THAT(TextOf("SlipLabels"), StartsWith("REACTION\nLAUNCH\n60 FT\n330 FT\n1/8 MILE\n"
                                                 "1000 FT\n1/4 MILE\nFINISH\nTRAP SPEED\n"));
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

    RunUntil(22.5);
    EXPECT_FALSE(Slip().IsOpen());
    EXPECT_EQ(Find("TimeSlip")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

// After a loss the races button goes back to the menu, where the stage and the race can be
// chosen again; the music of the first visit is the only one.
TEST_F(ResultsFlowTest, ALossOffersTheRacesAndTheMenuWorksAgain) {
    Start(std::string(kLoss) +
          "25.0 tap RacesButton\n"
          "26.0 tap StageCarousel\n"
          "26.7 tap RaceButton1\n");
    RunUntil(24.9);
    EXPECT_EQ(TextOf("Headline"), "YOU LOSE");
    EXPECT_THAT(TextOf("Margin"), StartsWith("-"));
    EXPECT_TRUE(Find("RacesButton")->ActiveSelf());
    EXPECT_FALSE(Find("NextButton")->ActiveSelf());
    RunUntil(25.5);
    EXPECT_EQ(Scene(), kMenuScene);
    RunUntil(27.5);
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
    EXPECT_THAT(lines[2], StartsWith("scene MENU_Scene from 25.0"));
    EXPECT_THAT(lines[2], ::testing::EndsWith(": race 1 chosen"));
}

// The next visit of the menu shows the won race's best time on its button.
TEST_F(ResultsFlowTest, TheGridShowsTheBestTimeOfAWonRace) {
    Start(kWin);
    RunUntil(21.0);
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
