/*
 * Plays the game headless with keys in place of a finger, and checks which events the keys raise
 * and in which frame, where the focus stands and which screen the back key leads to. Start loads
 * the assets, builds the driver, the session and the keyboard controls in that order, and hooks
 * Raises to five game events. Frame then passes on a key and runs one frame, and RunUntil repeats
 * it without a key up to a given time. A script can add finger taps at set times, which brings a
 * test to a screen without touching the keyboard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/scenes/quit_offer.h"
#include "game/scenes/scene_names.h"
#include "game/window/keyboard_controls.h"
#include "hud/ui_time_slip.h"
#include "tests/game/play_fixture.h"
#include "tests/game/race_one_tour.h"
#include "tests/param_name.h"

namespace game {
namespace {

// Which frame each watched event was raised in.
struct Raises {
    // Set by Start before the listeners are added, as Note reads the frame counter through it.
    engine::App* app = nullptr;
    std::vector<std::pair<std::string, int64_t>> seen;
    void Note(const char* what) { seen.emplace_back(what, app->GetTime().FrameCount()); }
    void Throttle() { Note("throttle"); }
    void Released() { Note("released"); }
    void Upshift() { Note("upshift"); }
    void Stage(int32_t) { Note("stage"); }
    // Keeps race 1 apart from the others, so a tap that lands on the wrong tile shows in the list.
    void Race(int32_t race) { Note(race == 1 ? "race 1" : "another race"); }
};

// Holds one running game. Call Start first in a test: the helpers use what it builds, and the
// destructor looks up events that it loaded.
class KeyboardControlsTest : public ::testing::Test {
protected:
    // The script holds finger input, one "time action element" to a line; left empty, the keys are
    // the sole input.
    void Start(const char* scene, const std::string& script = "") {
        const PlaySettings options = testing::PlayOptions(scene, data_);
        LoadPlayAssets(options, db_);
        driver_ = std::make_unique<engine::HeadlessDriver>();
        std::istringstream in(script);
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), db_, options,
                                                 ParseInputScript(in, "input"));
        keys_ = std::make_unique<KeyboardControls>(driver_->GetApp());
        raises_.app = &driver_->GetApp();
        using engine::Action;
        db_.Get<framework::GameEvent>("_onThrottleButtonPressed")
            .AddListener(Action<>::Of<&Raises::Throttle>(&raises_));
        db_.Get<framework::GameEvent>("_onThrottleButtonReleased")
            .AddListener(Action<>::Of<&Raises::Released>(&raises_));
        db_.Get<framework::GameEvent>("_onUpshift")
            .AddListener(Action<>::Of<&Raises::Upshift>(&raises_));
        db_.Get<framework::IntEvent>("_stageSelected")
            .AddListener(Action<int32_t>::Of<&Raises::Stage>(&raises_));
        db_.Get<framework::IntEvent>("_raceSelected")
            .AddListener(Action<int32_t>::Of<&Raises::Race>(&raises_));
    }
    // The listeners hold the address of raises_, which is destroyed before db_, so they come off
    // here. The controls, the session and the driver then go in the reverse of the order they were
    // built in, while the database they use still stands.
    ~KeyboardControlsTest() override {
        using engine::Action;
        db_.Get<framework::GameEvent>("_onThrottleButtonPressed")
            .RemoveListener(Action<>::Of<&Raises::Throttle>(&raises_));
        db_.Get<framework::GameEvent>("_onThrottleButtonReleased")
            .RemoveListener(Action<>::Of<&Raises::Released>(&raises_));
        db_.Get<framework::GameEvent>("_onUpshift")
            .RemoveListener(Action<>::Of<&Raises::Upshift>(&raises_));
        db_.Get<framework::IntEvent>("_stageSelected")
            .RemoveListener(Action<int32_t>::Of<&Raises::Stage>(&raises_));
        db_.Get<framework::IntEvent>("_raceSelected")
            .RemoveListener(Action<int32_t>::Of<&Raises::Race>(&raises_));
        keys_.reset();
        session_.reset();
        driver_.reset();
    }

    // One frame as the window runs it: keys read, the before-frame calls, the frame.
    void Frame(const char* key = nullptr, bool down = true) {
        // The key arrives before the frame's own calls, so its effect can fall in the frame run
        // below. Without a key this is a plain frame.
        if (key) keys_->OnKey(key, down);
        session_->BeforeFrame();
        keys_->BeforeFrame();
        driver_->RunFrames(1);
    }
    // Takes a time since the start of the game, not a duration: after RunUntil(1.0), RunUntil(2.0)
    // runs one second more. A time already past runs no frame.
    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) Frame();
    }
    // Read straight after Frame, this is the number that events raised in that frame were noted
    // with.
    int64_t FrameCount() const { return driver_->GetApp().GetTime().FrameCount(); }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_keys"};
    engine::AssetDatabase db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<KeyboardControls> keys_;
    Raises raises_;
};

using Seen = std::vector<std::pair<std::string, int64_t>>;

// Follows one race start: Space down and up gives the throttle and its release, then two presses
// of Up give two upshifts.
TEST_F(KeyboardControlsTest, SpaceHoldsTheThrottleThenShiftsOncePerPressInTheFrameOfTheKey) {
    Start("MAIN_Scene_VORDEL");
    // Enter taps the hint card's OK, the one control on screen, and the race begins.
    Frame("Return");
    RunUntil(1.0);
    // The race cannot take the throttle while the hint card is up, so its closing is checked
    // first.
    EXPECT_FALSE(driver_->GetApp().ActiveScene()->Find("StartMenu")->ActiveSelf());
    Frame("Space", true);
    const int64_t pressed = FrameCount();
    RunUntil(2.0);
    Frame("Space", false);
    const int64_t released = FrameCount();
    RunUntil(6.0);  // launched: the upshift button has taken the throttle's place
    Frame("Up", true);
    const int64_t shifted = FrameCount();
    // Letting go between the presses makes them two separate ones; the release itself must raise
    // nothing.
    Frame("Up", false);
    Frame("Up", true);
    const int64_t again = FrameCount();
    Frame("Up", false);
    // Compares the whole list, so an extra raise or one a frame late fails as well.
    EXPECT_EQ(raises_.seen, (Seen{{"throttle", pressed},
                                  {"released", released},
                                  {"upshift", shifted},
                                  {"upshift", again}}));
}

// Outside the race a key's tap takes effect one frame after the key: with Enter in frame 40 the
// stage event comes in 41. This is why the stage is expected at stage + 1, and why a plain frame
// runs before the race's number is read.
TEST_F(KeyboardControlsTest, EnterTapsTheStageThenTheFirstOpenRace) {
    Start("MENU_Scene");
    RunUntil(0.5);
    Frame("Return");
    const int64_t stage = FrameCount();
    RunUntil(1.0);  // the grid has faded in: race 1 is the one button that takes a tap
    ASSERT_NE(keys_->Focused(), nullptr);
    EXPECT_EQ(keys_->Focused()->Name(), "RaceButton1");
    // Focus moves inside OnKey itself, so no frame is needed before looking at it.
    keys_->OnKey("Right", true);
    EXPECT_EQ(keys_->Focused()->Name(), "BackButton") << "locked races take no focus";
    keys_->OnKey("Left", true);
    EXPECT_EQ(keys_->Focused()->Name(), "RaceButton1");
    Frame("Return");
    Frame();
    const int64_t race = FrameCount();
    EXPECT_EQ(raises_.seen, (Seen{{"stage", stage + 1}, {"race 1", race}}));
}

// The keys are pressed in order on the named screen, and focused is where the last one must leave
// the focus; with no keys it is the screen's first stop.
struct FocusCase {
    const char* screen;
    std::vector<const char*> keys;
    const char* focused;
};

// Several cases share a screen, so the keys are printed too, as in "grid Tab Left", to tell them
// apart.
void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.screen;
    for (const char* key : c.keys) *os << " " << key;
}

class FocusMoves : public KeyboardControlsTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    // Opens the screen the case starts on with a finger, so no key has been pressed yet.
    void Open(const std::string& screen) {
        Start("MENU_Scene");
        RunUntil(0.2);
        // The stage card is the menu's opening screen and needs no tap; the other two are one tap
        // away.
        if (screen == "grid") TapWithAFinger("StageCarousel");
        if (screen == "question") TapWithAFinger("ResetProgressButton");
        // Leaves time for the tapped screen to come in, since a control that takes no tap yet
        // takes no focus either.
        RunUntil(1.0);
    }
    void TapWithAFinger(const char* name) {
        engine::App& app = driver_->GetApp();
        // Brings the layout up to date first, or the centre could be that of an earlier
        // arrangement.
        app.Service<engine::UiSystem>().UpdateLayouts();
        const engine::Vector2 at =
            app.ActiveScene()->Find(name)->GetComponent<engine::RectTransform>()->ScreenCenter();
        auto& events = app.Service<engine::EventSystem>();
        events.PointerMove(at.x, at.y);
        events.PointerDown(at.x, at.y);
        // Down and up fall in separate frames, as with a real finger, and the pointer then leaves
        // so that it rests on nothing when the keys begin.
        Frame();
        events.PointerUp(at.x, at.y);
        events.PointerLeave();
        Frame();
    }
};

// Left, Right and Tab step through what a tap would reach on the screen shown, round at the
// ends; what a question covers takes no focus.
TEST_P(FocusMoves, StepsAmongTheControlsATapWouldReach) {
    Open(GetParam().screen);
    engine::UiSystem& ui = driver_->GetApp().Service<engine::UiSystem>();
    // The controls know their first stop before a key is pressed, but the UI is told of a focus,
    // and draws its outline, from the first key on.
    EXPECT_EQ(ui.Focus(), nullptr) << "no outline before a key";
    for (const char* key : GetParam().keys) Frame(key);
    ASSERT_NE(keys_->Focused(), nullptr);
    EXPECT_EQ(keys_->Focused()->Name(), GetParam().focused);
    if (!GetParam().keys.empty()) {
        EXPECT_EQ(ui.Focus(), keys_->Focused()->GetComponent<engine::RectTransform>());
    }
}

// The stage card has three stops: carousel, workshop, reset. Left from the first wraps to the
// last, and three steps right come back to the start. The grid and the question have two stops
// each, so two steps return to the first.
INSTANTIATE_TEST_SUITE_P(
    Table, FocusMoves,
    ::testing::Values(FocusCase{"stage card", {}, "StageCarousel"},
                      FocusCase{"stage card", {"Right"}, "WorkshopButton"},
                      FocusCase{"stage card", {"Tab"}, "WorkshopButton"},
                      FocusCase{"stage card", {"Left"}, "ResetProgressButton"},
                      FocusCase{"stage card", {"Right", "Right"}, "ResetProgressButton"},
                      FocusCase{"stage card", {"Right", "Right", "Right"}, "StageCarousel"},
                      FocusCase{"grid", {}, "RaceButton1"},
                      FocusCase{"grid", {"Tab"}, "BackButton"},
                      FocusCase{"grid", {"Tab", "Left"}, "RaceButton1"},
                      FocusCase{"question", {}, "CancelResetButton"},
                      FocusCase{"question", {"Right"}, "ConfirmResetButton"},
                      FocusCase{"question", {"Right", "Tab"}, "CancelResetButton"}),
    redline_testing::PrintedName());

TEST_F(KeyboardControlsTest, SpaceTapsTheFocusedControlOutsideTheRace) {
    Start("MENU_Scene");
    RunUntil(0.5);
    Frame("Right");  // the workshop's button
    // The second step reaches the reset button.
    Frame("Right");
    Frame("Space");
    Frame("Space", false);
    // The tap needs this further frame before the question is up.
    Frame();
    EXPECT_TRUE(driver_->GetApp().ActiveScene()->Find("ResetConfirm")->ActiveInHierarchy());
    Frame("Space");  // the question's first answer: cancel
    Frame("Space", false);
    Frame();
    EXPECT_FALSE(driver_->GetApp().ActiveScene()->Find("ResetConfirm")->ActiveInHierarchy());
    // Space is the throttle in a race; here it must raise neither that nor any other watched
    // event.
    EXPECT_THAT(raises_.seen, ::testing::IsEmpty());
}

// --- The way back -------------------------------------------------------------------------------

// Race 1 with a finger: the stage, the race, the hint card's OK, a launch in the green and three
// shifts; a win whose results show from about 20 s.
constexpr const char* kRaceWon =
    "0.5 tap StageCarousel\n1.2 tap RaceButton1\n2.01 tap StartMenuClose\n"
    "6.1 press ThrottleButton\n7.7 release ThrottleButton\n8.9 tap UpshiftButton\n"
    "11.25 tap UpshiftButton\n14.8 tap UpshiftButton\n";
// The same without revs at the launch, and late: a loss, the results from about 24.5 s.
constexpr const char* kRaceLost =
    "0.5 tap StageCarousel\n1.2 tap RaceButton1\n2.01 tap StartMenuClose\n"
    "8.9 tap UpshiftButton\n13.25 tap UpshiftButton\n16.8 tap UpshiftButton\n";

// Adds the back key and a way to name the screen on show, so that tests can say where the player
// lands.
class WayBack : public KeyboardControlsTest {
protected:
    // What the player sees now.
    std::string Screen() {
        engine::Scene& scene = *driver_->GetApp().ActiveScene();
        const auto shown = [&scene](const char* name) {
            // A panel counts as shown when it is fully opaque and takes input. Halfway through a
            // fade neither menu panel does, and Screen answers "the menu between screens".
            const auto* group = scene.Find(name)->GetComponent<engine::CanvasGroup>();
            return group->alpha == 1.0f && group->interactable && group->blocksRaycasts;
        };
        // The scene's name is settled first, because the elements looked up below belong to one
        // scene and the result of Find is used without a check.
        if (scene.Name() == kWorkshopScene) return "workshop";
        if (scene.Name() == kMenuScene) {
            // Questions lie over the panels, so they are asked about before them; the time slip
            // comes before the results for the same reason.
            if (scene.Find("QuitConfirm")->ActiveSelf()) return "quit question";
            if (scene.Find("ResetConfirm")->ActiveSelf()) return "reset question";
            if (shown("RaceGrid") && !shown("StagePanel")) return "race grid";
            if (shown("StagePanel") && !shown("RaceGrid") && Scrollable()) return "stage card";
            return "the menu between screens";
        }
        if (scene.Find("TimeSlip")->GetComponent<hud::UI_TimeSlip>()->IsOpen()) return "time slip";
        if (shown("ResultsPanel")) return "results";
        return "race";
    }
    // The stage card counts as back once its carousel can be scrolled again, not merely when it is
    // visible.
    bool Scrollable() { return db_.Get<framework::BoolVariable>("_isScrollInteractable").Value(); }
    // Counts race 1 and any other race alike, so a tap that fell through to a tile behind a
    // closing screen would show.
    long RacesChosen() const {
        return std::count_if(raises_.seen.begin(), raises_.seen.end(), [](const auto& raise) {
            return raise.first == "race 1" || raise.first == "another race";
        });
    }
    // Escape or the back key, between two frames as the window reads it.
    void BackAt(double seconds) {
        RunUntil(seconds);
        keys_->Back();
        Frame();
    }
};

// The case starts the scene, lets the script bring up a screen, and presses back at the given
// times. These count from the start of the game and must rise, as BackAt cannot go back in time.
struct BackCase {
    const char* from;
    const char* scene;
    std::string script;
    std::vector<double> backs;  // the times of the back key
    const char* landing;        // a second after the last
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.from;
}

class BackKey : public WayBack, public ::testing::WithParamInterface<BackCase> {};

// For the screens reached without choosing a race.
TEST_P(BackKey, GoesOneScreenBack) {
    const BackCase& c = GetParam();
    Start(c.scene, c.script);
    for (double at : c.backs) BackAt(at);
    // One second lets fades and a change of scene finish before the screen is named.
    RunUntil(c.backs.back() + 1.0);
    EXPECT_EQ(Screen(), c.landing);
    EXPECT_EQ(RacesChosen(), 0) << "no race chosen on the way";
}

// In "the race grid, twice" the press at 1.0 s leads from the grid to the stage card and the one
// at 2.0 s asks whether to quit. On the quit question itself a second press closes it again.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKey,
    ::testing::Values(
        BackCase{"the stage card", "MENU_Scene", "", {0.5}, "quit question"},
        BackCase{"the quit question", "MENU_Scene", "", {0.5, 1.0}, "stage card"},
        BackCase{"the reset question",
                 "MENU_Scene",
                 "0.3 tap ResetProgressButton\n",
                 {1.0},
                 "stage card"},
        BackCase{"the race grid", "MENU_Scene", "0.3 tap StageCarousel\n", {1.0}, "stage card"},
        // Before the grid's BACK is on screen.
        BackCase{"the race grid on its way in",
                 "MENU_Scene",
                 "0.3 tap StageCarousel\n",
                 {0.35},
                 "stage card"},
        BackCase{"the race grid, twice",
                 "MENU_Scene",
                 "0.3 tap StageCarousel\n",
                 {1.0, 2.0},
                 "quit question"},
        BackCase{"the workshop", "WORKSHOP_Scene", "", {0.5}, "stage card"}),
    redline_testing::PrintedName());

// From a race, chosen on the grid on the way in.
class BackKeyFromTheRace : public WayBack, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyFromTheRace, GoesOneScreenBack) {
    const BackCase& c = GetParam();
    Start(c.scene, c.script);
    for (double at : c.backs) BackAt(at);
    RunUntil(c.backs.back() + 1.0);
    EXPECT_EQ(Screen(), c.landing);
    // The choice on the way in counts once, so a second one would mean that going back had chosen
    // a race.
    EXPECT_EQ(RacesChosen(), 1) << "race 1, on the way in only";
}

// The press at 10.0 s falls between the shifts at 8.9 s and 11.25 s, in the middle of the race.
// The presses at 21.5 s and 25.5 s come after the results of the win and the loss are up. From the
// time slip, opened at 21.5 s, back leads to the results and not straight to the grid.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKeyFromTheRace,
    ::testing::Values(BackCase{"the race", "MENU_Scene", kRaceWon, {10.0}, "race grid"},
                      BackCase{"the results of a win", "MENU_Scene", kRaceWon, {21.5}, "race grid"},
                      BackCase{
                          "the results of a loss", "MENU_Scene", kRaceLost, {25.5}, "race grid"},
                      BackCase{"the time slip",
                               "MENU_Scene",
                               std::string(kRaceWon) + "21.5 tap TimeSlipButton\n",
                               {22.0},
                               "results"}),
    redline_testing::PrintedName());

// The question takes the keyboard: NO is its first stop, so Enter keeps the game; YES ends it.
TEST_F(WayBack, TheQuitQuestionIsAnsweredWithTheKeyboard) {
    int quits = 0;
    Start("MENU_Scene");
    // Counts the quits instead of ending anything; it is set after Start because the app that
    // holds the offer is made there.
    driver_->GetApp().Service<QuitOffer>().Set([&quits] { ++quits; });
    BackAt(0.5);
    ASSERT_EQ(Screen(), "quit question");
    ASSERT_NE(keys_->Focused(), nullptr);
    EXPECT_EQ(keys_->Focused()->Name(), "QuitNoButton");
    Frame("Return");
    Frame();
    EXPECT_EQ(Screen(), "stage card");
    EXPECT_EQ(quits, 0);

    // Asks again after the NO, which shows that a refused question can be opened a second time.
    BackAt(1.0);
    Frame("Right");
    EXPECT_EQ(keys_->Focused()->Name(), "QuitYesButton");
    Frame("Return");
    Frame();
    EXPECT_EQ(quits, 1);
}

// The save and the script bring the menu or the results to a known state; at is the time when the
// focus is read, with no key pressed before it.
struct FirstStopCase {
    const char* screen;
    const char* save;  // nullptr: a new player
    std::string script;
    double at;
    const char* focused;
};

void PrintTo(const FirstStopCase& c, std::ostream* os) {
    *os << c.screen;
}

class FirstStop : public WayBack, public ::testing::WithParamInterface<FirstStopCase> {};

TEST_P(FirstStop, IsWhereThePlayerGoesOn) {
    if (GetParam().save) {
        // Written before Start, so the file is there when the game loads. The stream is a
        // temporary and closes at the end of the statement, which puts the whole text on disk.
        std::ofstream(data_.Path() + "/userPreferences.dat") << GetParam().save;
    }
    Start("MENU_Scene", GetParam().script);
    RunUntil(GetParam().at);
    ASSERT_NE(keys_->Focused(), nullptr);
    EXPECT_EQ(keys_->Focused()->Name(), GetParam().focused);
}

constexpr const char* kRaceOneWon = testing::kRaceOneWonSave;
constexpr const char* kAllWon = testing::kAllWonSave;

// The first stop follows the player's progress: on to the next race after a win, another try after
// a loss. On the grid it is race 2 once race 1 is won, and race 1 again when no race is left to
// win.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstStop,
    ::testing::Values(FirstStopCase{"the results of a win", nullptr, kRaceWon, 21.5, "NextButton"},
                      FirstStopCase{"the results of a loss", nullptr, kRaceLost, 25.5,
                                    "TryAgainButton"},
                      FirstStopCase{"the grid after race 1 is won", kRaceOneWon,
                                    "0.3 tap StageCarousel\n", 1.0, "RaceButton2"},
                      FirstStopCase{"the grid with every race won", kAllWon,
                                    "0.3 tap StageCarousel\n", 1.0, "RaceButton1"}),
    redline_testing::PrintedName());

}  // namespace
}  // namespace game
