/*
 * Takes the results panel through a finished race and checks what the player sees and what is
 * stored. A test fills `results_`, and `slips_` where records matter, raises `raceFinished_`, and
 * reads the rows, buttons, headline and margin at once; the fade and the scene loads need frames.
 * The derived fixtures add tables of cases to `ResultsTest`, which starts from a fresh data
 * folder. Saves are observed both as log lines and as the bytes of the save file, while best times
 * are looked up in the records service and in its own file.
 */
#include "hud/ui_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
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
#include "progress/race_records.h"
#include "progress/user_preferences.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/hud/time_readouts.h"
#include "tests/param_name.h"

namespace hud {
namespace {

constexpr const char* kGameplayScene = "MAIN_Scene_VORDEL";
constexpr const char* kMenuScene = "MENU_Scene";

using progress::LevelRaceState;
using ::testing::HasSubstr;

// `kAuthored` differs from the colours that the screen and the rows are given to use, so a text
// that was left alone can be told from one that was coloured.
constexpr engine::Color kGold{1.0f, 0.8f, 0.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kAuthored{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.2f, 0.2f, 1.0f};

// The results panel with its two rows and buttons on a fresh data folder, the save singleton
// already made (as the menu makes it) and race 3 unlocked and being played. The try-again button
// is authored hidden and the next button shown, so that every change of either is visible.
class ResultsTest : public ::testing::Test {
protected:
    // A sixteenth of a second: the fade's delay is a whole number of exact frames.
    static constexpr float kFrame = 0.0625f;
    static constexpr int kRaceId = 3;

    // The data folder is set before a scene loads or the save singleton is asked for, so that
    // saves land in the temporary folder. The scenes that the buttons lead to are registered
    // empty, since the tests look at nothing but their names.
    ResultsTest() : driver_(kFrame) {
        app().SetDataFolder(folder_.Path());
        raceId_.SetStartValue(kRaceId);
        app().RegisterScene("Results", [this](engine::Scene& s) { Build(s); });
        app().RegisterScene(kGameplayScene, [](engine::Scene&) {});
        app().RegisterScene(kMenuScene, [](engine::Scene&) {});
        app().LoadSceneNow("Results");
        // The unlock is made in memory and not saved here. `savedBefore_` is the file as it stands
        // at this point, and a race that is not won must leave exactly those bytes.
        Prefs()->playerData.gameProgress.GetLevelData(kRaceId)->state = LevelRaceState::Unlocked;
        savedBefore_ = engine::testing::ReadText(SavePath());
        // Drops the log lines of the set-up, so that `Saves` counts from zero in the test body.
        log_.Clear();
    }

    // The scene owns the objects and the fixture keeps plain pointers to them. The group's alpha
    // is not set here, yet `FadesInAfterASecond` expects 0 before the finish, so a change to how
    // the panel is first hidden shows there.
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
        // The order decides the place: the first row gets the winner and the second row the car
        // behind.
        screen_->resultElements = {rows_[0], rows_[1]};
        screen_->tryAgainButton = tryAgain_;
        screen_->nextButton = next_;
        // The headline, margin, badge and races button of the results screen.
        races_ = &s.CreateObject("Races", &panel);
        screen_->racesButton = races_;
        screen_->menuScene = kMenuScene;
        screen_->_raceSlips = &slips_;
        headline_ = &s.CreateObject("Headline", &panel).AddComponent<engine::Text>();
        // Differs from both headlines that an outcome writes, so the case without the player's car
        // can prove that the text was left alone.
        headline_->SetText("RESULTS");
        headline_->color = kAuthored;
        screen_->headlineText = headline_;
        margin_ = &s.CreateObject("Margin", &panel).AddComponent<engine::Text>();
        screen_->marginText = margin_;
        screen_->winColor = kGold;
        screen_->loseColor = kRed;
        newBest_ = &s.CreateObject("New Best", &panel);
        newBest_->SetActive(false);
        screen_->newBestBadge = newBest_;
    }

    // Gives both rows the same colours to choose from, gold for first place and grey otherwise.
    // The place text starts in neither, so a row that skips the colouring is noticed.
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
    // Counts saves by their exact log line. If that message were reworded, the count would stay at
    // 0, and checks that expect no save would pass without proving anything.
    long Saves() const {
        const std::vector<std::string> lines = log_.Texts(engine::LogLevel::Info);
        return std::count(lines.begin(), lines.end(), "Saving User Preferences");
    }
    const std::string& ActiveScene() { return app().ActiveScene()->Name(); }

    // Members are destroyed in reverse order, so the driver and its app go first, while the
    // folder, the log, the variables and the event that the components use still exist.
    engine::testing::TempFolder folder_;
    engine::LogCapture log_;
    race::RaceResults results_;
    race::RaceSlips slips_;
    framework::IntVariable raceId_;
    framework::GameEvent raceFinished_;
    std::string savedBefore_;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* group_ = nullptr;
    UI_ResultElement* rows_[2] = {};
    engine::SceneObject* tryAgain_ = nullptr;
    engine::SceneObject* next_ = nullptr;
    engine::SceneObject* races_ = nullptr;
    engine::Text* headline_ = nullptr;
    engine::Text* margin_ = nullptr;
    engine::SceneObject* newBest_ = nullptr;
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
    // The screen responds inside `Raise`, so the checks below need no frame.
    raceFinished_.Raise();

    EXPECT_EQ(rows_[0]->placeText->GetText(), c.places[0]);
    EXPECT_EQ(rows_[1]->placeText->GetText(), c.places[1]);
    EXPECT_EQ(tryAgain_->ActiveSelf(), c.tryAgainShown);
    EXPECT_EQ(next_->ActiveSelf(), c.nextShown);
    // Recorded and saved at once, before the player presses anything.
    EXPECT_EQ(Saves(), c.won ? 1 : 0);
    // A win moves two records: race 3 becomes Completed and race 4 goes from Locked to Unlocked.
    // Without a win both keep the states they had.
    EXPECT_EQ(StateOf(kRaceId), c.won ? LevelRaceState::Completed : LevelRaceState::Unlocked);
    EXPECT_EQ(StateOf(kRaceId + 1), c.won ? LevelRaceState::Unlocked : LevelRaceState::Locked);
    const std::string saved = engine::testing::ReadText(SavePath());
    if (c.won) {
        // In the file, state 3 is Completed and state 2 is Unlocked. The match is on raw text, so
        // the key order and the lack of spaces are part of what is checked.
        EXPECT_THAT(saved, HasSubstr(R"({"stage_id":1,"race_id":3,"state":3})"));
        EXPECT_THAT(saved, HasSubstr(R"({"stage_id":1,"race_id":4,"state":2})"));
    } else {
        EXPECT_EQ(saved, savedBefore_);
    }

    // 40 frames make 2.5 s, well past the pause of 1 s and the fade of 0.3 s.
    driver_.RunFrames(40);  // the fade runs out; nothing saves again
    EXPECT_EQ(Saves(), c.won ? 1 : 0);
}

// With try-again authored hidden and next shown, a win has to change the first button and a loss
// both. `Win` adds the police first with 12 s and the player second with 10 s, yet the player
// takes row 1: the rows are ordered by time, not by the order of adding.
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
    // Without the singleton the win cannot be recorded. The player must still get the results with
    // the next button, and the log has to name the race that was lost.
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
    // A copy of the whole progress is compared, not just one race, so a win of race 7 that touched
    // some other race's record by mistake would be caught too.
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
    // The panel takes input from the finish on, even while it is still invisible during the pause.
    EXPECT_TRUE(group_->interactable);

    std::vector<float> alphas;
    std::vector<float> expected;
    for (int frame = 1; frame <= 24; ++frame) {
        driver_.RunFrames(1);
        alphas.push_back(group_->alpha);
        // Frame 16 is exactly 1 s, where t is 0 and alpha still 0. Frame 17 has t = 0.0625, and 1
        // - 2^(-2.083) is about 0.76. The curve itself gets no further than 0.999 at 0.3 s, so the
        // end is given as 1 separately; frame 21, at t = 0.3125, is the first to reach it.
        const double t = frame * static_cast<double>(kFrame) - UI_Results::kFadeInDelay;
        expected.push_back(t < 0.0 ? 0.0f
                           : t >= UI_Results::kFadeInDuration
                               ? 1.0f
                               : static_cast<float>(1.0 - std::exp2(-10.0 * t / 0.3)));
    }
    ASSERT_EQ(alphas.size(), expected.size());
    // Index i holds frame i + 1, because the loop above counts frames from 1.
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-6) << i;
    EXPECT_EQ(alphas[14], 0.0f);  // 0.9375 s: still hidden
    EXPECT_GT(alphas[16], 0.0f);  // 1.0625 s: on its way
    EXPECT_EQ(alphas.back(), 1.0f);
}

struct HeadlineCase {
    const char* label;
    Entry added[2];  // in the order the cars finish
    const char* headline;
    engine::Color color;
    const char* margin;
    bool racesBefore;  // as authored
    bool racesShown;
};

void PrintTo(const HeadlineCase& c, std::ostream* os) {
    *os << c.label;
}

class ResultsHeadline : public ResultsTest, public ::testing::WithParamInterface<HeadlineCase> {};

// The margin is the gap between the two times as the rows show them; the way back to the races is
// there after a win as after a loss.
TEST_P(ResultsHeadline, SaysWhoWonByHowMuchAndOffersTheRacesEitherWay) {
    const HeadlineCase& c = GetParam();
    // Set before the finish so that both starting states can be tried: hidden, which an outcome
    // must undo, and shown, which the case without the player's car must leave.
    races_->SetActive(c.racesBefore);
    for (const Entry& e : c.added) results_.AddResult(e.name, e.time, e.isPlayer);
    raceFinished_.Raise();
    EXPECT_EQ(headline_->GetText(), c.headline);
    EXPECT_EQ(headline_->color, c.color);
    EXPECT_EQ(margin_->GetText(), c.margin);
    EXPECT_EQ(races_->ActiveSelf(), c.racesShown);
}

// The sign follows the outcome, not the number: a tie shows +0.00 to the winner and -0.00 to the
// loser. The size is the slower time less the faster, both as shown: 12.43 - 11.23 = 1.20 in `Win`
// and 14.33 - 12.42 = 1.91 in `Loss`.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsHeadline,
    ::testing::Values(
        HeadlineCase{"Win",
                     {{"Police", 12.43f, false}, {"Player", 11.23f, true}},
                     "YOU WIN",
                     kGold,
                     "+1.20 s",
                     false,
                     true},
        HeadlineCase{"Loss",
                     {{"Police", 12.42f, false}, {"Player", 14.33f, true}},
                     "YOU LOSE",
                     kRed,
                     "-1.91 s",
                     false,
                     true},
        HeadlineCase{"TieWon",
                     {{"Player", 10.0f, true}, {"Police", 10.0f, false}},
                     "YOU WIN",
                     kGold,
                     "+0.00 s",
                     false,
                     true},
        HeadlineCase{"TieLost",
                     {{"Police", 10.0f, false}, {"Player", 10.0f, true}},
                     "YOU LOSE",
                     kRed,
                     "-0.00 s",
                     false,
                     true},
        // 10.004 and 10.006 read 10.00 and 10.01: the gap on screen, not the 0.002 between them.
        HeadlineCase{"ByTheRowsNotTheRawTimes",
                     {{"Player", 10.004f, true}, {"Police", 10.006f, false}},
                     "YOU WIN",
                     kGold,
                     "+0.01 s",
                     false,
                     true},
        // 12.996 reads 13.00, as 13.001 does.
        HeadlineCase{"AHundredHundredths",
                     {{"Player", 12.996f, true}, {"Police", 13.001f, false}},
                     "YOU WIN",
                     kGold,
                     "+0.00 s",
                     false,
                     true},
        HeadlineCase{"WellBeaten",
                     {{"Police", 9.5f, false}, {"Player", 131.25f, true}},
                     "YOU LOSE",
                     kRed,
                     "-121.75 s",
                     false,
                     true},
        // Far beyond any integer: 2^70 s, beside which the winner's 10 s rounds away.
        HeadlineCase{"FarBeyondAnyInteger",
                     {{"Police", 10.0f, false}, {"Player", 0x1p70f, true}},
                     "YOU LOSE",
                     kRed,
                     "-1180591620717411303424.00 s",
                     false,
                     true},
        // A time that is no number leaves no gap to show, and no sign on it.
        HeadlineCase{
            "NoTimeAtAll",
            {{"Police", 10.0f, false}, {"Player", std::numeric_limits<float>::infinity(), true}},
            "YOU LOSE",
            kRed,
            "--.-- s",
            false,
            true},
        HeadlineCase{
            "NoTimeForTheWinner",
            {{"Player", 10.0f, true}, {"Police", std::numeric_limits<float>::quiet_NaN(), false}},
            "YOU WIN",
            kGold,
            "--.-- s",
            false,
            true},
        // Without the player's car there is nobody to tell, and the buttons stay as they are.
        HeadlineCase{"NoPlayer",
                     {{"Police", 10.0f, false}, {"Ghost", 11.0f, false}},
                     "RESULTS",
                     kAuthored,
                     "",
                     true,
                     true}),
    [](const ::testing::TestParamInfo<HeadlineCase>& info) { return info.param.label; });

struct BestCase {
    const char* label;
    // A positive value is offered to the records before the race; 0 skips that, so the race starts
    // without a record.
    float earlierBest;  // 0: none
    Entry player;
    // Differs from `newBest` for a first finish, which is stored but shows no badge.
    bool recorded;  // the time became the record
    bool newBest;   // the badge shows
    float best;
};

void PrintTo(const BestCase& c, std::ostream* os) {
    *os << c.label;
}

class ResultsBest : public ResultsTest, public ::testing::WithParamInterface<BestCase> {
protected:
    progress::RaceRecords& Records() { return app().Service<progress::RaceRecords>(); }
};

// A win or a loss alike: the player's time becomes the race's record when it is the first or a
// better one, with both cars' slips of the run. NEW BEST says that an earlier time was beaten:
// a first finish had none to beat.
TEST_P(ResultsBest, KeepsThePlayersTimeAsTheRecordWhenItIsTheBest) {
    const BestCase& c = GetParam();
    // The earlier best goes in under stage 1 with an empty slip, so the mark and the reaction
    // checked below can come from this run alone.
    if (c.earlierBest > 0.0f) Records().Offer(1, kRaceId, c.earlierBest, "{}");
    slips_.player.finishTime = c.player.time;
    slips_.opponent.reaction = 0.5f;
    results_.AddResult("Police", 12.0f, false);
    results_.AddResult(c.player.name, c.player.time, c.player.isPlayer);
    raceFinished_.Raise();

    EXPECT_EQ(newBest_->ActiveSelf(), c.newBest);
    ASSERT_NE(Records().Find(1, kRaceId), nullptr);
    EXPECT_EQ(Records().Find(1, kRaceId)->bestTime, c.best);
    const auto file = nlohmann::json::parse(engine::testing::ReadText(Records().Path()));
    // One entry, not two: a better time replaces the earlier one of the same race.
    ASSERT_EQ(file["races"].size(), 1u);
    EXPECT_EQ(file["races"][0]["race"], kRaceId);
    // Read back as a float, the type of the expected time, so that the comparison stays within one
    // type.
    EXPECT_EQ(file["races"][0]["bestTime"].get<float>(), c.best);
    if (c.recorded) {
        // The player's finish time has to reappear as the sixth mark of the stored slip, which
        // ties the slip to this run.
        EXPECT_EQ(file["races"][0]["slip"]["player"]["marks"][5]["time"].get<float>(),
                  c.player.time);
        // 0.5 is exact in float and in double, so this value can be compared without converting it
        // back.
        EXPECT_EQ(file["races"][0]["slip"]["opponent"]["reaction"], 0.5);
    }
    // Best times belong in the file of the records service; the user preferences must not gain
    // them.
    EXPECT_EQ(engine::testing::ReadText(SavePath()).find("records"), std::string::npos);
}

// The police time is fixed at 12 s, so 11 wins and 13 loses. `EqualWin` shows that a record has to
// be beaten, not matched: 11 against 11 stores nothing and shows no badge.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsBest,
    ::testing::Values(BestCase{"FirstWin", 0.0f, {"Player", 11.0f, true}, true, false, 11.0f},
                      BestCase{"FirstLoss", 0.0f, {"Player", 13.0f, true}, true, false, 13.0f},
                      BestCase{"BetterLoss", 14.0f, {"Player", 13.0f, true}, true, true, 13.0f},
                      BestCase{"BetterWin", 11.5f, {"Player", 11.0f, true}, true, true, 11.0f},
                      BestCase{"WorseWin", 10.5f, {"Player", 11.0f, true}, false, false, 10.5f},
                      BestCase{"EqualWin", 11.0f, {"Player", 11.0f, true}, false, false, 11.0f}),
    [](const ::testing::TestParamInfo<BestCase>& info) { return info.param.label; });

TEST_F(ResultsTest, RacesGoesBackToTheMenu) {
    screen_->OnRacesButtonPressed();
    EXPECT_EQ(ActiveScene(), "Results");  // the load waits for the end of the frame
    driver_.RunFrames(1);
    EXPECT_EQ(ActiveScene(), kMenuScene);
    EXPECT_EQ(raceId_.Value(), kRaceId);
}

TEST_F(ResultsTest, TryAgainReloadsTheGameplaySceneForTheSameRace) {
    screen_->OnTryAgainButtonPressed();
    EXPECT_EQ(ActiveScene(), "Results");  // the load waits for the end of the frame
    driver_.RunFrames(1);
    EXPECT_EQ(ActiveScene(), kGameplayScene);
    EXPECT_EQ(raceId_.Value(), kRaceId);
    // Trying again shows no interstitial, unlike moving on with the next button.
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
    // No frame runs between the presses, so a second press acts on the race id that the first one
    // left: 4 goes to 5 and then to 6.
    for (int i = 0; i < c.presses; ++i) screen_->OnNextButtonPressed();
    EXPECT_EQ(app().Service<engine::Ads>().InterstitialsShown(), c.presses);
    EXPECT_EQ(raceId_.Value(), c.nextRaceId);
    EXPECT_EQ(ActiveScene(), "Results");
    driver_.RunFrames(1);
    EXPECT_EQ(ActiveScene(), kGameplayScene);
}

// The id stops at 6: a press from there leaves it unchanged, though the interstitial is still
// shown and the scene still reloads. So 5 pressed twice ends at 6 as well.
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
    // The second row serves for both places, so the look has to come from the `place` argument and
    // not from where the row sits in the panel.
    UI_ResultElement& row = *rows_[1];
    row.trophyImage->SetActive(!first);
    row.SetupResult(c.place, c.name, c.time);
    EXPECT_EQ(row.placeText->GetText(), c.placeText);
    EXPECT_EQ(row.timeText->GetText(), c.timeText);
    EXPECT_EQ(row.trophyImage->ActiveSelf(), first);
    EXPECT_EQ(row.placeText->color, first ? kGold : kGrey);
}

// Seconds are padded to two digits and take a third when needed, from 00.07 to 100.25. Rounding is
// to the nearest hundredth: 59.994 falls to 59.99, while 12.996 carries into the seconds as 13.00.
// Infinity shows dashes.
INSTANTIATE_TEST_SUITE_P(Table, ResultElementSetup,
                         ::testing::Values(RowCase{1, "NAME", 9.5f, "01 NAME", "09.50"},
                                           RowCase{2, "Police", 12.996f, "02 Police", "13.00"},
                                           RowCase{1, "Player", 0.07f, "01 Player", "00.07"},
                                           RowCase{2, "Player", 59.994f, "02 Player", "59.99"},
                                           RowCase{2, "Police", 100.25f, "02 Police", "100.25"},
                                           RowCase{1, "Player", 123.5f, "01 Player", "123.50"},
                                           RowCase{2, "Player",
                                                   std::numeric_limits<float>::infinity(),
                                                   "02 Player", "--.--"}));

class ResultElementReadout : public ResultsTest,
                             public ::testing::WithParamInterface<testing::TimeReadout> {};

TEST_P(ResultElementReadout, ShowsTheTimeRoundedToTheHundredth) {
    // The readout cases are shared with other time displays whose layouts differ, so the expected
    // text is taken from `RowText`, the form that a row shows.
    rows_[0]->SetupResult(1, "YOU", GetParam().seconds);
    EXPECT_EQ(rows_[0]->timeText->GetText(), GetParam().RowText());
}

INSTANTIATE_TEST_SUITE_P(Table, ResultElementReadout, ::testing::ValuesIn(testing::kTimeReadouts),
                         redline_testing::PrintedName{});

struct WinAgainCase {
    const char* label;
    LevelRaceState before[2];  // of the race played and the one after it
    bool saved;
    LevelRaceState after[2];
};

void PrintTo(const WinAgainCase& c, std::ostream* os) {
    *os << c.label;
}

class ResultsWinAgain : public ResultsTest, public ::testing::WithParamInterface<WinAgainCase> {};

// A race won again is still won; the next race is as it was. The save file is left byte for
// byte, unless the win opens a race that an edited file had kept locked.
TEST_P(ResultsWinAgain, SavesOnlyWhatTheWinChanged) {
    const WinAgainCase& c = GetParam();
    Prefs()->playerData.gameProgress.GetLevelData(kRaceId)->state = c.before[0];
    Prefs()->playerData.gameProgress.GetLevelData(kRaceId + 1)->state = c.before[1];
    // Writes the starting states out, which gives a file to compare with. The log is cleared after
    // it so that this save is not counted.
    Prefs()->Save();
    const std::string before = engine::testing::ReadText(SavePath());
    log_.Clear();
    results_.AddResult("Player", 10.0f, true);
    results_.AddResult("Police", 12.0f, false);
    raceFinished_.Raise();
    EXPECT_TRUE(next_->ActiveSelf());
    EXPECT_EQ(StateOf(kRaceId), c.after[0]);
    EXPECT_EQ(StateOf(kRaceId + 1), c.after[1]);
    EXPECT_EQ(Saves(), c.saved ? 1 : 0);
    if (c.saved)
        EXPECT_NE(engine::testing::ReadText(SavePath()), before);
    else
        EXPECT_EQ(engine::testing::ReadText(SavePath()), before);
}

// In the first two cases the win changes neither state, so nothing is written. In the third, race
// 4 goes from Locked to Unlocked, which has to be saved even though race 3 was already won.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsWinAgain,
    ::testing::Values(WinAgainCase{"NextOpen",
                                   {LevelRaceState::Completed, LevelRaceState::Unlocked},
                                   false,
                                   {LevelRaceState::Completed, LevelRaceState::Unlocked}},
                      WinAgainCase{"NextWonToo",
                                   {LevelRaceState::Completed, LevelRaceState::Completed},
                                   false,
                                   {LevelRaceState::Completed, LevelRaceState::Completed}},
                      WinAgainCase{"NextLockedByAnEditedFile",
                                   {LevelRaceState::Completed, LevelRaceState::Locked},
                                   true,
                                   {LevelRaceState::Completed, LevelRaceState::Unlocked}}),
    [](const ::testing::TestParamInfo<WinAgainCase>& info) { return info.param.label; });

}  // namespace
}  // namespace hud
