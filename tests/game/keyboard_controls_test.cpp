#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "game/play/play_session.h"
#include "game/window/keyboard_controls.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

// Which frame each watched event was raised in.
struct Raises {
    engine::App* app = nullptr;
    std::vector<std::pair<std::string, int64_t>> seen;
    void Note(const char* what) { seen.emplace_back(what, app->GetTime().FrameCount()); }
    void Throttle() { Note("throttle"); }
    void Released() { Note("released"); }
    void Upshift() { Note("upshift"); }
    void Stage(int32_t) { Note("stage"); }
    void Race(int32_t race) { Note(race == 1 ? "race 1" : "another race"); }
};

class KeyboardControlsTest : public ::testing::Test {
protected:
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
        if (key) keys_->OnKey(key, down);
        session_->BeforeFrame();
        keys_->BeforeFrame();
        driver_->RunFrames(1);
    }
    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) Frame();
    }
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

TEST_F(KeyboardControlsTest, SpaceHoldsTheThrottleThenShiftsOncePerPressInTheFrameOfTheKey) {
    Start("MAIN_Scene_VORDEL");
    RunUntil(1.0);
    Frame("Space", true);
    const int64_t pressed = FrameCount();
    RunUntil(2.0);
    Frame("Space", false);
    const int64_t released = FrameCount();
    RunUntil(6.0);  // launched: the upshift button has taken the throttle's place
    Frame("Up", true);
    const int64_t shifted = FrameCount();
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
    keys_->OnKey("Right", true);
    EXPECT_EQ(keys_->Focused()->Name(), "RaceButton1") << "locked races take no focus";
    Frame("Return");
    Frame();
    const int64_t race = FrameCount();
    EXPECT_EQ(raises_.seen, (Seen{{"stage", stage + 1}, {"race 1", race}}));
}

}  // namespace
}  // namespace game
