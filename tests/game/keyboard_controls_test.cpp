/*
 * Sends key names to KeyboardControls in a headless app and checks which game events are raised,
 * in which frame, and which control has the focus. The fixture starts a session on a given scene,
 * subscribes a recorder to five shared events and steps the frames by hand. The event tests
 * compare the whole recorded list, so an extra raise fails as surely as a missing one. The focus
 * tests reuse the fixture but reach their screen by pointer, which lets them look at the focus
 * before a key is pressed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "game/play/play_session.h"
#include "game/window/keyboard_controls.h"
#include "tests/game/play_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

// Which frame each watched event was raised in.
struct Raises {
    // Must be set before a watched event is raised, since Note reads the frame count through it.
    engine::App* app = nullptr;
    std::vector<std::pair<std::string, int64_t>> seen;
    void Note(const char* what) { seen.emplace_back(what, app->GetTime().FrameCount()); }
    void Throttle() { Note("throttle"); }
    void Released() { Note("released"); }
    void Upshift() { Note("upshift"); }
    void Stage(int32_t) { Note("stage"); }
    // Race 1 gets its own label so that a tap landing on a different race shows up in the
    // comparison; Stage drops its number.
    void Race(int32_t race) { Note(race == 1 ? "race 1" : "another race"); }
};

class KeyboardControlsTest : public ::testing::Test {
protected:
    // Comes first in a test: driver_, session_ and keys_ are null until it runs. The assets are
    // loaded before the events are looked up by name, and raises_.app is set before the recorder
    // is subscribed.
    void Start(const char* scene) {
        const Options options = testing::PlayOptions(scene, data_);
        LoadPlayAssets(options, db_);
        driver_ = std::make_unique<engine::HeadlessDriver>();
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), db_, options,
                                                 std::vector<InputAction>{});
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
    // Each delegate is built again from the same method and object as in Start, so a listener
    // added there needs its counterpart here.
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
        // The controls and the session were built on the app that driver_ provides, so they go
        // first. raises_ is declared last and would be destroyed before them if this were left to
        // the members' own destruction.
        keys_.reset();
        session_.reset();
        driver_.reset();
    }

    // One frame as the window runs it: keys read, the before-frame calls, the frame.
    void Frame(const char* key = nullptr, bool down = true) {
        // Without a key this is a plain frame. A press is not followed by a release: that takes a
        // second call with down set to false.
        if (key) keys_->OnKey(key, down);
        session_->BeforeFrame();
        keys_->BeforeFrame();
        driver_->RunFrames(1);
    }
    // The time is absolute, counted from the app's start: RunUntil(1.0) after RunUntil(0.5) adds
    // about half a second, and a time already reached runs no frame.
    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) Frame();
    }
    int64_t FrameCount() const { return driver_->GetApp().GetTime().FrameCount(); }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_keys"};
    // Members are destroyed in reverse order, so the data folder and the database, declared before
    // the driver and the session, outlive them.
    engine::AssetDatabase db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
    std::unique_ptr<KeyboardControls> keys_;
    Raises raises_;
};

using Seen = std::vector<std::pair<std::string, int64_t>>;

TEST_F(KeyboardControlsTest, SpaceHoldsTheThrottleThenShiftsOncePerPressInTheFrameOfTheKey) {
    Start("MAIN_Scene_VORDEL");
    RunUntil(1.0);
    Frame("Space", true);
    // Read after the frame has run, and expected to equal the number the recorder noted during it:
    // the raise may not slip to the next frame.
    const int64_t pressed = FrameCount();
    RunUntil(2.0);
    Frame("Space", false);
    const int64_t released = FrameCount();
    RunUntil(6.0);  // launched: the upshift button has taken the throttle's place
    Frame("Up", true);
    const int64_t shifted = FrameCount();
    // The release makes the next Up a second press. If the first shift falls in frame N, the
    // second falls in N + 2, and the release between them adds no entry.
    Frame("Up", false);
    Frame("Up", true);
    const int64_t again = FrameCount();
    Frame("Up", false);
    EXPECT_EQ(raises_.seen, (Seen{{"throttle", pressed},
                                  {"released", released},
                                  {"upshift", shifted},
                                  {"upshift", again}}));
}

TEST_F(KeyboardControlsTest, EnterTapsTheStageThenTheFirstOpenRace) {
    Start("MENU_Scene");
    RunUntil(0.5);
    Frame("Return");
    const int64_t stage = FrameCount();
    RunUntil(1.0);  // the grid has faded in: race 1 is the one button that takes a tap
    ASSERT_NE(keys_->Focused(), nullptr);
    EXPECT_EQ(keys_->Focused()->Name(), "RaceButton1");
    // No frame runs between these calls and the checks: the focus has to move inside OnKey itself.
    keys_->OnKey("Right", true);
    EXPECT_EQ(keys_->Focused()->Name(), "BackButton") << "locked races take no focus";
    keys_->OnKey("Left", true);
    EXPECT_EQ(keys_->Focused()->Name(), "RaceButton1");
    Frame("Return");
    Frame();
    const int64_t race = FrameCount();
    // Both raises come one frame after the key. The stage count was read right after the key's
    // frame, hence stage + 1; the race count was read one frame later, so it needs no addition.
    EXPECT_EQ(raises_.seen, (Seen{{"stage", stage + 1}, {"race 1", race}}));
}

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

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class FocusMoves : public KeyboardControlsTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    // Opens the screen the case starts on with a finger, so no key has been pressed yet.
    void Open(const std::string& screen) {
        Start("MENU_Scene");
        RunUntil(0.2);
        // Any other name, such as "stage card", taps nothing and stays on the screen the menu
        // opens with.
        if (screen == "grid") TapWithAFinger("StageCarousel");
        if (screen == "question") TapWithAFinger("ResetProgressButton");
        RunUntil(1.0);
    }
    // Layouts are updated first because the tap point is read from the control's rectangle. Press
    // and release fall in separate frames, and the pointer then leaves so that it does not rest on
    // the control. The name must belong to an object with a RectTransform in the active scene.
    void TapWithAFinger(const char* name) {
        engine::App& app = driver_->GetApp();
        app.Service<engine::UiSystem>().UpdateLayouts();
        const engine::Vector2 at =
            app.ActiveScene()->Find(name)->GetComponent<engine::RectTransform>()->ScreenCenter();
        auto& events = app.Service<engine::EventSystem>();
        events.PointerMove(at.x, at.y);
        events.PointerDown(at.x, at.y);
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
    EXPECT_EQ(ui.Focus(), nullptr) << "no outline before a key";
    // No key is released between steps, yet {"Right", "Right"} has to move twice, from
    // StageCarousel to ResetProgressButton and back.
    for (const char* key : GetParam().keys) Frame(key);
    ASSERT_NE(keys_->Focused(), nullptr);
    EXPECT_EQ(keys_->Focused()->Name(), GetParam().focused);
    // Before a key, Focused() already names the control that would be used while ui.Focus() is
    // still null, so the two are compared only once a key has been pressed.
    if (!GetParam().keys.empty()) {
        EXPECT_EQ(ui.Focus(), keys_->Focused()->GetComponent<engine::RectTransform>());
    }
}

// On the stage card Left and Right reach the same control, because the ring has just two members.
// The cases without keys pin down where the focus starts on each screen.
INSTANTIATE_TEST_SUITE_P(
    Table, FocusMoves,
    ::testing::Values(FocusCase{"stage card", {}, "StageCarousel"},
                      FocusCase{"stage card", {"Right"}, "ResetProgressButton"},
                      FocusCase{"stage card", {"Tab"}, "ResetProgressButton"},
                      FocusCase{"stage card", {"Left"}, "ResetProgressButton"},
                      FocusCase{"stage card", {"Right", "Right"}, "StageCarousel"},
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
    // Moves the focus from StageCarousel to ResetProgressButton, so the Space that follows opens
    // the question.
    Frame("Right");
    Frame("Space");
    Frame("Space", false);
    Frame();
    EXPECT_TRUE(driver_->GetApp().ActiveScene()->Find("ResetConfirm")->ActiveInHierarchy());
    Frame("Space");  // the question's first answer: cancel
    Frame("Space", false);
    Frame();
    EXPECT_FALSE(driver_->GetApp().ActiveScene()->Find("ResetConfirm")->ActiveInHierarchy());
    // In the race scene Space raises the throttle events; here it must act purely as a tap, and no
    // stage or race may be chosen either.
    EXPECT_THAT(raises_.seen, ::testing::IsEmpty());
}

}  // namespace
}  // namespace game
