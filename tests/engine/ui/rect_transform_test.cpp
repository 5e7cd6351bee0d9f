/*
 * Checks how a rectangle's anchors, pivot, offsets, rotation and scale turn into places on the
 * canvas and the screen. The placement table works out one child inside a fixed parent; the tests
 * after it follow rotation and scale through a chain of parents, hit a turned rectangle, apply the
 * canvas scale and try an element with no canvas. Expected values are canvas units with y up, or
 * pixels with y down for the screen functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "ui_fixture.h"

namespace engine::testing {
namespace {

// The label tells which corner failed, since the reported line would be the same for all of them.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A child of a 400 x 200 parent whose lower-left corner is at canvas (100, 300).
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect canvasRect;  // expected
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class RectPlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacementTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    const PlacementCase c = GetParam();
    RectTransform& parent = Element("parent", root(), {100, 300, 400, 200});
    // Made without the Element helper so that the case alone sets anchors, pivot and size.
    auto& child = Create("child", &parent.Object()).AddComponent<RectTransform>();
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    // The size is the parent's size times the anchor span, plus sizeDelta. StretchedWithMargins
    // gives 400 x 1 - 20 = 380 by 200 x 1 - 40 = 160.
    EXPECT_NEAR(child.Size().x, c.canvasRect.width, 1e-3f);
    EXPECT_NEAR(child.Size().y, c.canvasRect.height, 1e-3f);
    const auto corners = child.CanvasCorners();
    ExpectNear(corners[0], c.canvasRect.Min(), "lower-left");
    ExpectNear(corners[1], {c.canvasRect.x, c.canvasRect.Max().y}, "upper-left");
    ExpectNear(corners[2], c.canvasRect.Max(), "upper-right");
    ExpectNear(corners[3], {c.canvasRect.Max().x, c.canvasRect.y}, "lower-right");
    const Vector2 centre = c.canvasRect.Center();
    // The screen here matches the reference size, so the scale is 1 and only y is flipped.
    ExpectNear(child.ScreenCenter(), {centre.x, kScreenHeight - centre.y}, "screen centre");
}

// The pivot lands on the anchor point plus anchoredPosition. For UpperRightCorner the anchor is
// the parent's corner (500, 500), the pivot goes to (490, 480), and a size of 60 x 30 hanging from
// its upper right puts the lower-left corner at (430, 450). With stretched anchors the anchor
// point is taken at the pivot's fraction between them.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"Centred",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {50, 20},
                      {0, 0},
                      {275, 390, 50, 20}},
        PlacementCase{"CentredMoved",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {50, 20},
                      {-465, 7},
                      {-190, 397, 50, 20}},
        PlacementCase{"StretchedWithMargins",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {-20, -40},
                      {0, 0},
                      {110, 320, 380, 160}},
        PlacementCase{
            "UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {60, 30}, {-10, -20}, {430, 450, 60, 30}},
        PlacementCase{
            "BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 10}, {100, 310, 400, 50}},
        PlacementCase{"PivotOnTheLeft",
                      {0.25f, 0.5f},
                      {0.25f, 0.5f},
                      {0, 0.5f},
                      {80, 40},
                      {0, 0},
                      {200, 380, 80, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, RotationAndScaleTurnAChildAboutItsPivotThroughTheChain) {
    // A needle: pivot at its left end, in a dial turned a quarter turn.
    RectTransform& dial = Element("dial", root(), {500, 1000, 200, 200});
    // Rotation turns about the pivot, so it is moved to the centre first. The position must then
    // be set again, because it places the pivot and no longer the lower-left corner.
    dial.SetPivot({0.5f, 0.5f});
    dial.SetAnchoredPosition({600, 1100});  // centre stays at (600, 1100)
    dial.SetLocalRotation(90);
    auto& needle = Create("needle", &dial.Object()).AddComponent<RectTransform>();
    // No anchors or position are set, and the defaults put this pivot at the dial's centre, (600,
    // 1100).
    needle.SetPivot({0, 0.5f});
    needle.SetSizeDelta({100, 10});
    // Scale applies along the needle's own axis before the dial's turn, so its length of 100
    // becomes 200 upwards on the canvas.
    needle.SetLocalScale({2, 1});

    const auto c = needle.CanvasCorners();
    ExpectNear(c[0], {605, 1100}, "lower-left");   // (0, -5) turned to (5, 0)
    ExpectNear(c[2], {595, 1300}, "upper-right");  // (200, 5) turned to (-5, 200)
    EXPECT_FLOAT_EQ(needle.Rotation(), 90.0f);
    needle.SetRotation(30);  // relative to the canvas, as a needle's angle is
    // The parent already contributes 90 degrees, so the local angle is 30 - 90 = -60.
    EXPECT_FLOAT_EQ(needle.LocalRotation(), -60.0f);
    EXPECT_FLOAT_EQ(needle.Rotation(), 30.0f);
}

TEST_F(UiTest, HitsFollowTheTurnedRectangleNotItsBounds) {
    RectTransform& bar = Element("bar", root(), {0, 0, 400, 20});
    bar.SetPivot({0.5f, 0.5f});
    bar.SetAnchoredPosition({500, 500});
    bar.SetLocalRotation(45);
    EXPECT_TRUE(bar.ContainsScreenPoint(Screen(500, 500)));
    // About 141 along the turned bar, within its half length of 200.
    EXPECT_TRUE(bar.ContainsScreenPoint(Screen(600, 600)));
    // About 71 away from the turned bar's centre line, far more than its half height of 10.
    EXPECT_FALSE(bar.ContainsScreenPoint(Screen(600, 500)));  // inside the unturned bar
    // A zero scale cannot be inverted to bring the point into local space, so even the centre is a
    // miss.
    bar.SetLocalScale({0, 1});
    EXPECT_FALSE(bar.ContainsScreenPoint(Screen(500, 500)));  // collapsed to nothing
}

TEST_F(UiTest, ScreenPositionsGoThroughTheCanvasScale) {
    ui().SetScreenSize(540, 1170);  // half the reference: scale 0.5
    RectTransform& button = Element("button", root(), {100, 2140, 200, 100});  // near the top
    // The canvas centre is (200, 2190); at scale 0.5 that is x 100 and y 1170 - 1095 = 75.
    ExpectNear(button.ScreenCenter(), {100, 75}, "centre");
    const auto corners = button.ScreenCorners();
    ExpectNear(corners[1], {50, 50}, "upper-left");
}

TEST_F(UiTest, AnElementOutsideACanvasHasNoScreenPlace) {
    auto& loose = Create("loose").AddComponent<RectTransform>();
    Vector2 local;
    EXPECT_EQ(loose.RootCanvas(), nullptr);
    // Failure is told by the return value, so local is not to be relied on here.
    EXPECT_FALSE(loose.ScreenToLocal({0, 0}, local));
    EXPECT_FALSE(loose.ContainsScreenPoint({0, 0}));
}

}  // namespace
}  // namespace engine::testing
