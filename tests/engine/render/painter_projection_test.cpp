#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "picture.h"

namespace engine::testing {
namespace {

/// A box seen from a pose: where, in pixels, the face turned to the eye must land.
struct PlacementCase {
    const char* name;
    Vector3 eye;
    Quaternion rotation;
    Vector3 box;
    // The face towards the eye: left, top, right, bottom in pixels.
    float left, top, right, bottom;
    // Just beyond the silhouette, where nothing may be drawn.
    Vector2 outside[2];
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxPlacement : public PainterTest, public ::testing::WithParamInterface<PlacementCase> {};

// A box of size 2 whose near face is 9 units away spans 100 / 9 pixels per unit.
TEST_P(BoxPlacement, FillsTheProjectionOfItsNearFaceInItsColour) {
    const PlacementCase& c = GetParam();
    Box(c.box, {2.0f, 2.0f, 2.0f}, kRed);
    const ScreenPolygons& picture = Paint(View(c.eye, c.rotation));
    const float midX = (c.left + c.right) * 0.5f;
    const float midY = (c.top + c.bottom) * 0.5f;
    EXPECT_TRUE(Shows(ColorAt(picture, {midX, midY}), kRed));
    for (const Vector2 p : {Vector2{c.left + 0.5f, midY}, Vector2{c.right - 0.5f, midY},
                            Vector2{midX, c.top + 0.5f}, Vector2{midX, c.bottom - 0.5f}})
        EXPECT_TRUE(Shows(ColorAt(picture, p), kRed)) << "inside at " << p.x << ", " << p.y;
    for (const Vector2 p : c.outside)
        EXPECT_FALSE(ColorAt(picture, p)) << "outside at " << p.x << ", " << p.y;
}

constexpr float kNear = 100.0f / 9.0f;

INSTANTIATE_TEST_SUITE_P(
    Table, BoxPlacement,
    ::testing::Values(
        PlacementCase{"straight ahead",
                      {},
                      Quaternion::Identity(),
                      {0.0f, 0.0f, 10.0f},
                      50.0f - kNear,
                      100.0f - kNear,
                      50.0f + kNear,
                      100.0f + kNear,
                      {{50.0f - kNear - 0.5f, 100.0f}, {50.0f, 100.0f + kNear + 0.5f}}},
        PlacementCase{
            "right of and below the view's axis",
            {},
            Quaternion::Identity(),
            {3.0f, -2.0f, 10.0f},
            50.0f + 2.0f * kNear,
            100.0f + kNear,
            50.0f + 4.0f * kNear,
            100.0f + 3.0f * kNear,
            {{50.0f + 4.0f * kNear + 0.5f, 120.0f}, {80.0f, 100.0f + 3.0f * kNear + 0.5f}}},
        PlacementCase{
            "the eye turned to +x: -z is on its right",
            {},
            Quaternion::Euler(0.0f, 90.0f, 0.0f),
            {10.0f, 2.0f, -3.0f},
            50.0f + 2.0f * kNear,
            100.0f - 3.0f * kNear,
            50.0f + 4.0f * kNear,
            100.0f - kNear,
            {{50.0f + 4.0f * kNear + 0.5f, 80.0f}, {80.0f, 100.0f - 3.0f * kNear - 0.5f}}},
        PlacementCase{"the eye moved",
                      {5.0f, 1.0f, -20.0f},
                      Quaternion::Identity(),
                      {5.0f, 1.0f, -10.0f},
                      50.0f - kNear,
                      100.0f - kNear,
                      50.0f + kNear,
                      100.0f + kNear,
                      {{50.0f + kNear + 0.5f, 100.0f}, {50.0f, 100.0f - kNear - 0.5f}}},
        PlacementCase{"looking straight down: +z is up on the screen",
                      {0.0f, 10.0f, 0.0f},
                      Quaternion::Euler(90.0f, 0.0f, 0.0f),
                      {0.0f, 0.0f, 3.0f},
                      50.0f - kNear,
                      100.0f - 4.0f * kNear,
                      50.0f + kNear,
                      100.0f - 2.0f * kNear,
                      {{50.0f, 100.0f - 4.0f * kNear - 0.5f}, {50.0f + kNear + 0.5f, 70.0f}}}));

class FieldOfView : public PainterTest, public ::testing::WithParamInterface<float> {};

// The field of view is vertical and pixels are square: a box 9 units away spans
// (h / 2) / tan(fov / 2) / 9 pixels per unit both ways, however wide the viewport is.
TEST_P(FieldOfView, SetsTheProjectedSizeBothWays) {
    const float fov = GetParam();
    Box({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    const ScreenPolygons& picture = Paint(View({}, Quaternion::Identity(), fov));
    const float half = 100.0f / std::tan(fov * 3.14159265f / 360.0f) / 9.0f;
    for (const Vector2 d : {Vector2{1.0f, 0.0f}, Vector2{0.0f, 1.0f}}) {
        EXPECT_TRUE(Shows(ColorAt(picture, kCentre + d * (half - 0.5f)), kRed)) << fov;
        EXPECT_FALSE(ColorAt(picture, kCentre + d * (half + 0.5f))) << fov;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FieldOfView, ::testing::Values(30.0f, 60.0f, 90.0f, 120.0f),
                         [](const auto& info) {
                             return "Fov" + std::to_string(static_cast<int>(info.param));
                         });

// The parent turns the box's x axis onto -z and doubles its size: the child's box, offset by
// half a unit along its x, becomes a box of size 2 centred one unit nearer than the parent.
TEST_F(PainterTest, TheObjectsPoseThroughItsParentsTurnsMovesAndScalesTheBox) {
    SceneObject& parent = Create("Parent");
    parent.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    BoxVisual& box = Box({}, {1.0f, 1.0f, 1.0f}, kRed, &parent);
    box.center = {0.5f, 0.0f, 0.0f};
    const ScreenPolygons& picture = Paint(View());
    const float half = 100.0f / 8.0f;  // the near face is 8 units away
    for (const Vector2 d : {Vector2{1.0f, 0.0f}, Vector2{-1.0f, 0.0f}, Vector2{0.0f, 1.0f}}) {
        EXPECT_TRUE(Shows(ColorAt(picture, kCentre + d * (half - 0.5f)), kRed));
        EXPECT_FALSE(ColorAt(picture, kCentre + d * (half + 0.5f)));
    }
}

}  // namespace
}  // namespace engine::testing
