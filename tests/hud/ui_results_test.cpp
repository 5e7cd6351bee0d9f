#include "hud/ui_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/ui_result_element.h"
#include "progress/user_preferences.h"
#include "tests/engine/services/temp_folder.h"

namespace hud {
namespace {

constexpr const char* kGameplayScene = "MAIN_Scene_VORDEL";

using progress::LevelRaceState;
using ::testing::HasSubstr;

constexpr engine::Color kGold{1.0f, 0.8f, 0.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kAuthored{0.0f, 0.0f, 1.0f, 1.0f};

// The results panel with its two rows and buttons on a fresh data folder, the save singleton
// already made (as the menu makes it) and race 3 unlocked and being played. The try-again button
// is authored hidden and the next button shown, so that every change of either is visible.
class ResultsTest : public ::testing::Test {
protected:
    // A sixteenth of a second: the fade's delay is a whole number of exact frames.
    static constexpr float kFrame = 0.0625f;
    static constexpr int kRaceId = 3;

    ResultsTest() : driver_(kFrame) {
        app().SetDataFolder(folder_.Path());
        raceId_.SetStartValue(kRaceId);
        app().RegisterScene("Results", [this](engine::Scene& s) { Build(s); });
        app().RegisterScene(kGameplayScene, [](engine::Scene&) {});
        app().LoadSceneNow("Results");
        Prefs()->playerData.gameProgress.GetLevelData(kRaceId)->state = LevelRaceState::Unlocked;
        savedBefore_ = engine::testing::ReadText(SavePath());
        log_.Clear();
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& panel = s.CreateObject("Results Panel");
        group_ = &panel.AddComponent<engine::CanvasGroup>();
        group_->interactable = false;
        rows_[0] = &MakeRow(s, panel, "Row 1");
        rows_[1] = &MakeRow(s, panel, "Row 2");
        tryAgain_ = &s.CreateObject("Try Again", &panel);
        tryAgain_->SetActive(false);
        next_ = &s.CreateObject("Next", &panel);
        screen_ = &panel.AddComponent<UI_Results>();
        screen_->gameplayScene = kGameplayScene;
        screen_->_raceResults = &results_;
        screen_->_currentRaceId = &raceId_;
        screen_->_onRaceFinished = &raceFinished_;
        screen_->resultElements = {rows_[0], rows_[1]};
        screen_->tryAgainButton = tryAgain_;
        screen_->nextButton = next_;
    }

    static UI_ResultElement& MakeRow(engine::Scene& s, engine::SceneObject& panel,
                                     const std::string& name) {
        engine::SceneObject& object = s.CreateObject(name, &panel);
        auto& row = object.AddComponent<UI_ResultElement>();
        row.placeText = &s.CreateObject("Place", &object).AddComponent<engine::Text>();
        row.placeText->color = kAuthored;
        row.timeText = &s.CreateObject("Time", &object).AddComponent<engine::Text>();
        row.trophyImage = &s.CreateObject("Trophy", &object);
        row.firstPlaceColor = kGold;
        row.defaultColor = kGrey;
        return row;
    }

    engine::App& app() { return driver_.GetApp(); }
    progress::UserPreferences* Prefs() { return progress::UserPreferences::Instance(app()); }
    std::string SavePath() const { return folder_.Path() + "/userPreferences.dat"; }
    LevelRaceState StateOf(int raceId) {
        return Prefs()->playerData.gameProgress.GetLevelData(raceId)->state;
    }
    long Saves() const {
        const std::vector<std::string> lines = log_.Texts(engine::LogLevel::Info);
        return std::count(lines.begin(), lines.end(), "Saving User Preferences");
    }
    const std::string& ActiveScene() { return app().ActiveScene()->Name(); }

    engine::testing::TempFolder folder_;
    engine::LogCapture log_;
    race::RaceResults results_;
    framework::IntVariable raceId_;
    framework::GameEvent raceFinished_;
    std::string savedBefore_;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* group_ = nullptr;
    UI_ResultElement* rows_[2] = {};
    engine::SceneObject* tryAgain_ = nullptr;
    engine::SceneObject* next_ = nullptr;
    UI_Results* screen_ = nullptr;
};

struct Entry {
    const char* name;
    float time;
    bool isPlayer;
};

struct OutcomeCase {
    const char* label;
    Entry added[2];  // in the order the cars finish
    const char* places[2];
    bool tryAgainShown;
    bool nextShown;
    bool won;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.label;
}

class ResultsOutcome : public ResultsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ResultsOutcome, FillsTheRowsPicksTheButtonsAndSavesOnlyAWin) {
    const OutcomeCase& c = GetParam();
    for (const Entry& e : c.added) results_.AddResult(e.name, e.time, e.isPlayer);
    raceFinished_.Raise();

    EXPECT_EQ(rows_[0]->placeText->GetText(), c.places[0]);
    EXPECT_EQ(rows_[1]->placeText->GetText(), c.places[1]);
    EXPECT_EQ(tryAgain_->ActiveSelf(), c.tryAgainShown);
    EXPECT_EQ(next_->ActiveSelf(), c.nextShown);
    // Recorded and saved at once, before the player presses anything.
    EXPECT_EQ(Saves(), c.won ? 1 : 0);
    EXPECT_EQ(StateOf(kRaceId), c.won ? LevelRaceState::Completed : LevelRaceState::Unlocked);
    EXPECT_EQ(StateOf(kRaceId + 1), c.won ? LevelRaceState::Unlocked : LevelRaceState::Locked);
    const std::string saved = engine::testing::ReadText(SavePath());
    if (c.won) {
        EXPECT_THAT(saved, HasSubstr(R"({"stage_id":1,"race_id":3,"state":3})"));
        EXPECT_THAT(saved, HasSubstr(R"({"stage_id":1,"race_id":4,"state":2})"));
    } else {
        EXPECT_EQ(saved, savedBefore_);
    }

    driver_.RunFrames(40);  // the fade runs out; nothing saves again
    EXPECT_EQ(Saves(), c.won ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultsOutcome,
    ::testing::Values(OutcomeCase{"Win",
                                  {{"Police", 12.0f, false}, {"Player", 10.0f, true}},
                                  {"01 Player", "02 Police"},
                                  true,
                                  true,
                                  true},
                      OutcomeCase{"Loss",
                                  {{"Player", 12.0f, true}, {"Police", 10.0f, false}},
                                  {"01 Police", "02 Player"},
                                  true,
                                  false,
                                  false},
                      // Equal times keep the finishing order: whoever is listed first has won.
                      OutcomeCase{"TiePlayerFirst",
                                  {{"Player", 10.0f, true}, {"Police", 10.0f, false}},
                                  {"01 Player", "02 Police"},
                                  true,
                                  true,
                                  true},
                      OutcomeCase{"TiePlayerSecond",
                                  {{"Police", 10.0f, false}, {"Player", 10.0f, true}},
                                  {"01 Police", "02 Player"},
                                  true,
                                  false,
                                  false},
                      // Without the player's car neither button changes.
                      OutcomeCase{"NoPlayer",
                                  {{"Police", 10.0f, false}, {"Ghost", 11.0f, false}},
                                  {"01 Police", "02 Ghost"},
                                  false,
                                  true,
                                  false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.label; });

TEST_F(ResultsTest, AWinWithoutASaveStillShowsTheResults) {
    app().DestroyImmediate(Prefs()->Object());  // the singleton is gone for good
    results_.AddResult("Player", 10.0f, true);
    results_.AddResult("Police", 12.0f, false);
    raceFinished_.Raise();
    EXPECT_TRUE(next_->ActiveSelf());
    EXPECT_TRUE(log_.Contains("[UI_Results] No save available: the win of race 3 is not recorded"));
    EXPECT_EQ(Saves(), 0);
}

TEST_F(ResultsTest, AWinOfARaceWithoutARecordChangesNoRecord) {
    raceId_.SetValue(7);
    const progress::GameProgress before = Prefs()->playerData.gameProgress;
    results_.AddResult("Player", 10.0f, true);
    results_.AddResult("Police", 12.0f, false);
    raceFinished_.Raise();
    EXPECT_TRUE(next_->ActiveSelf());
    EXPECT_EQ(Prefs()->playerData.gameProgress, before);
    EXPECT_TRUE(log_.Contains("race 7 has no record"));
}

// Hidden from the start; after the finish, a second's pause, then the eased 0.3 s fade-in.
TEST_F(ResultsTest, FadesInAfterASecond) {
    EXPECT_EQ(group_->alpha, 0.0f);
    results_.AddResult("Player", 10.0f, true);
    results_.AddResult("Police", 12.0f, false);
    raceFinished_.Raise();
    EXPECT_TRUE(group_->interactable);

    std::vector<float> alphas;
    std::vector<float> expected;
    for (int frame = 1; frame <= 24; ++frame) {
        driver_.RunFrames(1);
        alphas.push_back(group_->alpha);
        const double t = frame * static_cast<double>(kFrame) - UI_Results::kFadeInDelay;
        expected.push_back(t < 0.0 ? 0.0f
                           : t >= UI_Results::kFadeInDuration
                               ? 1.0f
                               : static_cast<float>(1.0 - std::exp2(-10.0 * t / 0.3)));
    }
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-6) << i;
    EXPECT_EQ(alphas[14], 0.0f);  // 0.9375 s: still hidden
    EXPECT_GT(alphas[16], 0.0f);  // 1.0625 s: on its way
    EXPECT_EQ(alphas.back(), 1.0f);
}

TEST_F(ResultsTest, TryAgainReloadsTheGameplaySceneForTheSameRace) {
    screen_->OnTryAgainButtonPressed();
    EXPECT_EQ(ActiveScene(), "Results");  // the load waits for the end of the frame
    driver_.RunFrames(1);
    EXPECT_EQ(ActiveScene(), kGameplayScene);
    EXPECT_EQ(raceId_.Value(), kRaceId);
    EXPECT_EQ(app().Service<engine::Ads>().InterstitialsShown(), 0);
}

struct NextCase {
    int raceId;
    int presses;
    int nextRaceId;
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << "race " << c.raceId << ", " << c.presses << " presses";
}

class ResultsNext : public ResultsTest, public ::testing::WithParamInterface<NextCase> {};

// Each press before the load lands repeats the whole action.
TEST_P(ResultsNext, ShowsAnInterstitialMovesOnAndReloadsTheGameplayScene) {
    const NextCase& c = GetParam();
    raceId_.SetValue(c.raceId);
    for (int i = 0; i < c.presses; ++i) screen_->OnNextButtonPressed();
    EXPECT_EQ(app().Service<engine::Ads>().InterstitialsShown(), c.presses);
    EXPECT_EQ(raceId_.Value(), c.nextRaceId);
    EXPECT_EQ(ActiveScene(), "Results");
    driver_.RunFrames(1);
    EXPECT_EQ(ActiveScene(), kGameplayScene);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultsNext,
                         ::testing::Values(NextCase{1, 1, 2}, NextCase{5, 1, 6}, NextCase{6, 1, 6},
                                           NextCase{4, 2, 6}, NextCase{5, 2, 6}));

struct RowCase {
    int place;
    const char* name;
    float time;
    const char* placeText;
    const char* timeText;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << "place " << c.place << ", " << c.time << " s";
}

class ResultElementSetup : public ResultsTest, public ::testing::WithParamInterface<RowCase> {};

// The trophy and colour start the other way round from what the place asks for.
TEST_P(ResultElementSetup, ShowsPlaceNameTimeAndTheWinnersLook) {
    const RowCase& c = GetParam();
    const bool first = c.place == 1;
    UI_ResultElement& row = *rows_[1];
    row.trophyImage->SetActive(!first);
    row.SetupResult(c.place, c.name, c.time);
    EXPECT_EQ(row.placeText->GetText(), c.placeText);
    EXPECT_EQ(row.timeText->GetText(), c.timeText);
    EXPECT_EQ(row.trophyImage->ActiveSelf(), first);
    EXPECT_EQ(row.placeText->color, first ? kGold : kGrey);
}

INSTANTIATE_TEST_SUITE_P(Table, ResultElementSetup,
                         ::testing::Values(RowCase{1, "NAME", 9.5f, "01 NAME", "09.50"},
                                           RowCase{2, "Police", 12.996f, "02 Police", "12.100"},
                                           RowCase{1, "Player", 0.07f, "01 Player", "00.07"},
                                           RowCase{2, "Player", 59.994f, "02 Player", "59.99"},
                                           RowCase{2, "Police", 100.25f, "02 Police", "100.25"},
                                           RowCase{1, "Player", 123.5f, "01 Player", "123.50"}));

}  // namespace
}  // namespace hud
