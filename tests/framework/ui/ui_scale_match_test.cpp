#include "framework/ui/ui_scale_match_to_aspect_ratio.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"
#include "framework/ui/on_screen_resize_event_caller.h"

namespace framework::testing {
namespace {

// A canvas whose scaler starts at a match of 0.5, which no rule produces, so every case shows
// that a value was stored.
class UIScaleMatchTest : public ::testing::Test {
protected:
    UIScaleMatchTest() {
        app().RegisterScene("S", [](engine::Scene&) {});
        app().LoadSceneNow("S");
    }

    engine::App& app() { return driver_.GetApp(); }
    engine::UiSystem& ui() { return app().Service<engine::UiSystem>(); }

    /// Creates the canvas with its scaler and the matcher, on a screen of this size.
    UIScaleMatchToAspectRatio& MakeCanvas(int width, int height, bool inverseScale) {
        ui().SetScreenSize(width, height);
        engine::SceneObject& object = app().ActiveScene()->CreateObject("Canvas");
        object.SetActive(false);
        object.AddComponent<engine::Canvas>();
        scaler_ = &object.AddComponent<engine::CanvasScaler>();
        scaler_->SetMatchWidthOrHeight(0.5f);
        auto& matcher = object.AddComponent<UIScaleMatchToAspectRatio>();
        matcher.inverseScale = inverseScale;
        object.SetActive(true);
        return matcher;
    }

    engine::HeadlessDriver driver_;
    engine::CanvasScaler* scaler_ = nullptr;
};

struct ScreenCase {
    int width;
    int height;
    bool inverseScale;
    float match;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << (c.inverseScale ? " inverse" : "");
}

class UIScaleMatchScreens : public UIScaleMatchTest,
                            public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UIScaleMatchScreens, WiderThanTheReferenceFollowsTheHeightUnlessInverted) {
    MakeCanvas(GetParam().width, GetParam().height, GetParam().inverseScale);
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UIScaleMatchScreens,
    ::testing::Values(
        // Exactly the reference ratio counts as narrower.
        ScreenCase{1080, 2340, false, 0.0f}, ScreenCase{1080, 2340, true, 1.0f},
        // The same ratio at another size.
        ScreenCase{540, 1170, false, 0.0f}, ScreenCase{540, 1170, true, 1.0f},
        ScreenCase{1080, 1920, false, 1.0f}, ScreenCase{1080, 1920, true, 0.0f},
        ScreenCase{1080, 2400, false, 0.0f}, ScreenCase{1080, 2400, true, 1.0f},
        // One pixel either side of the reference.
        ScreenCase{1081, 2340, false, 1.0f}, ScreenCase{1080, 2341, false, 0.0f},
        ScreenCase{2340, 1080, false, 1.0f}, ScreenCase{2340, 1080, true, 0.0f}));

TEST_F(UIScaleMatchTest, FollowsAScreenChangeOnlyWhenAskedAgain) {
    UIScaleMatchToAspectRatio& matcher = MakeCanvas(1080, 1920, false);
    ui().SetScreenSize(1080, 2400);
    driver_.RunFrames(3);
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 1.0f);
    matcher.CalculateAndSetAspectRatio();
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 0.0f);
    matcher.inverseScale = true;
    matcher.CalculateAndSetAspectRatio();
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 1.0f);
}

// The matcher bound to a resize caller, as the game's canvases are built: it chooses again on
// each new size, and only while the caller is enabled.
TEST_F(UIScaleMatchTest, BoundToAResizeCallerItChoosesAgainOnEachNewScreenSize) {
    UIScaleMatchToAspectRatio& matcher = MakeCanvas(450, 975, false);
    auto& caller = matcher.Object().AddComponent<OnScreenResizeEventCaller>();
    int calls = 0;
    caller._event.AddListener([&] {
        ++calls;
        matcher.CalculateAndSetAspectRatio();
    });
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 0.0f);
    ui().SetScreenSize(1280, 720);
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 1.0f);
    ui().SetScreenSize(1280, 720);  // the same size is no change
    ui().SetScreenSize(1080, 2400);
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 0.0f);
    EXPECT_EQ(calls, 2);

    caller.SetEnabled(false);
    ui().SetScreenSize(900, 700);
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), 0.0f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace framework::testing
