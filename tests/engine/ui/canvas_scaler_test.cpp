#include <gtest/gtest.h>

#include <cmath>

#include "tests/param_name.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

struct ScaleCase {
    int width;
    int height;
    float match;
    float scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " matching " << c.match;
}

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, TheScaleBlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase c = GetParam();
    ui().SetScreenSize(c.width, c.height);
    scaler_->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas_->Size().x, static_cast<float>(c.width) / c.scale, 1e-2f);
    EXPECT_NEAR(canvas_->Size().y, static_cast<float>(c.height) / c.scale, 1e-2f);
    // The root covers the screen whatever its own anchors say.
    root().SetSizeDelta({10, 10});
    // Corners run lower-left, upper-left, upper-right, lower-right. Screen y grows downwards, so
    // the lower-left corner has y equal to the screen height.
    const auto corners = root().ScreenCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-2f);
    EXPECT_NEAR(corners[0].y, static_cast<float>(c.height), 1e-2f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, 0.0f, 1e-2f);
}

// The reference is 1080 x 2340 and the scale is (width / 1080)^(1 - match) x (height /
// 2340)^match. For 1080 x 1920 at 0.5 that is sqrt(1 x 0.820513) = 0.905822; for 2160 x 1170 it is
// sqrt(2 x 0.5) = 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{1080, 2340, 0.0f, 1.0f}, ScaleCase{1080, 2340, 1.0f, 1.0f},
                      ScaleCase{540, 1170, 0.3f, 0.5f},
                      // 1080 x 1920 by width, by height, and half way (geometric mean)
                      ScaleCase{1080, 1920, 0.0f, 1.0f},
                      ScaleCase{1080, 1920, 1.0f, 1920.0f / 2340.0f},
                      ScaleCase{1080, 1920, 0.5f, 0.905822f},
                      // twice as wide, half as tall: a linear blend would give 1.25
                      ScaleCase{2160, 1170, 0.5f, 1.0f}),
    redline_testing::PrintedName{});

struct WideCase {
    int width;
    int height;
    bool wide;
    float scale;
};

void PrintTo(const WideCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height;
}

class WideCanvasTest : public UiTest, public ::testing::WithParamInterface<WideCase> {};

// The portrait reference and a wide room of 2200 x 1000: a screen is wide only when the wide
// room shows larger than the whole reference would, and its scale then fits the wide room
// whatever the match says.
TEST_P(WideCanvasTest, AScreenThatShowsTheWideRoomLargerTakesItsScale) {
    const WideCase c = GetParam();
    scaler_->SetWideResolution({2200.0f, 1000.0f});
    ui().SetScreenSize(c.width, c.height);
    for (float match : {0.0f, 1.0f}) {
        scaler_->SetMatchWidthOrHeight(match);
        EXPECT_EQ(scaler_->IsWide({c.width, c.height}), c.wide) << match;
        if (c.wide) {
            EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f) << match;
        }
    }
    if (!c.wide) {
        EXPECT_NEAR(canvas_->ScaleFactor(), c.scale, 1e-5f);  // by the height, match 1
    }
    // Wide or not, the canvas covers the screen and holds the room it was fitted to.
    const Vector2 room = c.wide ? Vector2{2200.0f, 1000.0f} : Vector2{1080.0f, 2340.0f};
    EXPECT_GE(canvas_->Size().x, room.x - 0.05f);
    EXPECT_GE(canvas_->Size().y, room.y - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, WideCanvasTest,
                         ::testing::Values(WideCase{450, 975, false, 975.0f / 2340.0f},
                                           WideCase{1080, 2340, false, 1.0f},
                                           WideCase{1280, 720, true, 1280.0f / 2200.0f},
                                           WideCase{844, 390, true, 844.0f / 2200.0f},
                                           WideCase{900, 700, true, 900.0f / 2200.0f},
                                           WideCase{2200, 900, true, 0.9f},
                                           // both rooms fit at scale 1: a tie keeps the reference
                                           WideCase{2200, 2340, false, 1.0f}),
                         redline_testing::PrintedName{});

// Without a wide room, or with it taken away, every screen scales by the reference alone.
TEST_F(UiTest, WithoutAWideResolutionNoScreenIsWide) {
    ui().SetScreenSize(1280, 720);
    scaler_->SetMatchWidthOrHeight(1.0f);
    EXPECT_FALSE(scaler_->IsWide({1280, 720}));
    EXPECT_NEAR(canvas_->ScaleFactor(), 720.0f / 2340.0f, 1e-6f);
    scaler_->SetWideResolution({2200.0f, 1000.0f});
    EXPECT_NEAR(canvas_->ScaleFactor(), 1280.0f / 2200.0f, 1e-6f);
    scaler_->SetWideResolution({0.0f, 1000.0f});
    EXPECT_EQ(scaler_->WideResolution(), (Vector2{0.0f, 0.0f}));
    EXPECT_FALSE(scaler_->IsWide({1280, 720}));
    EXPECT_NEAR(canvas_->ScaleFactor(), 720.0f / 2340.0f, 1e-6f);
}

TEST_F(UiTest, WithoutAScalerACanvasUnitIsAPixel) {
    // With the scaler off the factor is 1, not the 720 / 1080 a width match would give.
    scaler_->SetEnabled(false);
    ui().SetScreenSize(720, 1280);
    EXPECT_EQ(canvas_->ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas_->Size(), (Vector2{720, 1280}));
}

TEST_F(UiTest, ScreenPixelsRunDownFromTheTopLeft) {
    ui().SetScreenSize(540, 1170);  // scale 0.5
    // Canvas y runs up from the bottom, so the screen y is 1170 - 0 x 0.5 = 1170, the bottom edge.
    EXPECT_EQ(canvas_->CanvasToScreen({100, 0}), (Vector2{50, 1170}));
    EXPECT_EQ(canvas_->CanvasToScreen({0, 2340}), (Vector2{0, 0}));
    EXPECT_EQ(canvas_->ScreenToCanvas({50, 1170}), (Vector2{100, 0}));
}

}  // namespace
}  // namespace engine::testing
