/*
 * Checks that a drive button reports a press that begins on it and the end of that press, wherever
 * the pointer is by then. Pointer calls go to the app's EventSystem, the button's two callback
 * lists append to the journal, and the tests compare the whole journal, so a missing, doubled or
 * misordered call fails. The same tests run for the throttle and the upshift button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "hud/ui_throttle_button.h"
#include "hud/ui_upshift_button.h"

namespace hud {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One drive button on a canvas, fed by the engine's pointer dispatch; its two callback lists
// write to a journal.
template <class DriveButton>
class DriveButtonTest : public ::testing::Test {
protected:
    // Has to stay outside the button's rectangle, or the tests that slide on or off it prove
    // nothing.
    static constexpr engine::Vector2 kElsewhere{40.0f, 40.0f};

    DriveButtonTest() {
        app().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
        app().LoadSceneNow("Race");
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& object = s.CreateObject("Button", &canvas);
        rect_ = &object.AddComponent<engine::RectTransform>();
        rect_->SetSizeDelta({240.0f, 240.0f});
        rect_->SetAnchoredPosition({300.0f, -700.0f});
        auto& button = object.AddComponent<DriveButton>();
        button.OnButtonPressed.AddListener([this] { journal_.push_back("pressed"); });
        button.OnButtonReleased.AddListener([this] { journal_.push_back("released"); });
    }

    engine::App& app() { return driver_.GetApp(); }
    engine::EventSystem& pointer() {
        engine::App& app = driver_.GetApp();
        return app.Service<engine::EventSystem>();
    }
    engine::Vector2 OnButton() const { return rect_->ScreenCenter(); }

    // Like Move and Up, runs one frame after the pointer call, so a test can read the journal
    // right away.
    void Down(engine::Vector2 p) {
        pointer().PointerDown(p.x, p.y);
        driver_.RunFrames(1);
    }
    void Move(engine::Vector2 p) {
        pointer().PointerMove(p.x, p.y);
        driver_.RunFrames(1);
    }
    void Up(engine::Vector2 p) {
        pointer().PointerUp(p.x, p.y);
        driver_.RunFrames(1);
    }

    // Declared before the driver and so destroyed after it: the listeners that write here belong
    // to a button inside the app.
    std::vector<std::string> journal_;
    engine::HeadlessDriver driver_;
    engine::RectTransform* rect_ = nullptr;
};

using DriveButtons = ::testing::Types<UI_ThrottleButton, UI_UpshiftButton>;
// Instantiates each test below once per button type. The fixture is then a dependent base, which
// is why the tests reach its members through this->.
TYPED_TEST_SUITE(DriveButtonTest, DriveButtons);

TYPED_TEST(DriveButtonTest, APressOnItInvokesPressedAndItsEndReleased) {
    this->Down(this->OnButton());
    EXPECT_THAT(this->journal_, ElementsAre("pressed"));
    this->Up(this->OnButton());
    EXPECT_THAT(this->journal_, ElementsAre("pressed", "released"));
}

// A finger that slides off while held must not leave the throttle stuck on.
TYPED_TEST(DriveButtonTest, APressEndedOffTheButtonStillReleases) {
    this->Down(this->OnButton());
    this->Move(this->kElsewhere);
    this->Up(this->kElsewhere);
    EXPECT_THAT(this->journal_, ElementsAre("pressed", "released"));
}

// The press belongs to where it began: sliding onto the button starts nothing, and so the release
// there has nothing to end.
TYPED_TEST(DriveButtonTest, APressThatBeganElsewhereInvokesNothing) {
    this->Down(this->kElsewhere);
    this->Move(this->OnButton());
    this->Up(this->OnButton());
    EXPECT_THAT(this->journal_, IsEmpty());
}

}  // namespace
}  // namespace hud
