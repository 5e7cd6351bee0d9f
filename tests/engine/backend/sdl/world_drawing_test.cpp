#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/param_name.h"
#include "world_fixture.h"

namespace engine::testing {
namespace {

struct PoseCase {
    const char* name;
    Vector3 camera;
    Quaternion rotation;
    Vector3 box;
    Vector2 centre;  // of the box's near face, in pixels
};

void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxInView : public WorldTest, public ::testing::WithParamInterface<PoseCase> {};

// Beyond the edges turned away from the screen's centre nothing is drawn; towards it the
// box's sides may show.
TEST_P(BoxInView, IsDrawnInItsColourOverItsProjectionAndNoFurther) {
    const PoseCase& c = GetParam();
    camera_->GetTransform().SetPosition(c.camera);
    camera_->GetTransform().SetRotation(c.rotation);
    Solid(c.box, {2.0f, 2.0f, 2.0f}, kRed);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(At(frame, c.centre.x, c.centre.y), kRed));
    for (const Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
        const Vector2 inside = c.centre + d * (kNearFace - 1.0f);
        const Vector2 outside = c.centre + d * (kNearFace + 1.0f);
        EXPECT_TRUE(Near(At(frame, inside.x, inside.y), kRed)) << inside.x << ", " << inside.y;
        const Vector2 offset = c.centre - Vector2{100, 100};
        if (d.x * offset.x + d.y * offset.y >= 0.0f) {
            EXPECT_TRUE(Near(At(frame, outside.x, outside.y), kSky))
                << outside.x << ", " << outside.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxInView,
    ::testing::Values(
        PoseCase{"straight ahead", {}, Quaternion::Identity(), {0, 0, 10}, {100, 100}},
        PoseCase{"up and to the left",
                 {},
                 Quaternion::Identity(),
                 {-4, 3, 10},
                 {100 - 4 * 100 / 9.0f, 100 - 3 * 100 / 9.0f}},
        PoseCase{"camera moved and turned to -x",
                 {5, 0, 5},
                 Quaternion::Euler(0, -90, 0),
                 {-5, 0, 5},
                 {100, 100}}));

TEST_F(WorldTest, ABoxBehindTheCameraIsNotDrawn) {
    Solid({0, 0, -10}, {2, 2, 2}, kRed);
    Solid({0, 0, -3}, {8, 8, 2}, kRed);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Nowhere(frame, kRed));
    EXPECT_TRUE(Near(At(frame, 100, 100), kSky));
}

class CreationOrder : public WorldTest, public ::testing::WithParamInterface<bool> {};

// The near red box spans 89 to 111 across; the far blue one, 12 units to its face, 90 to 123.
TEST_P(CreationOrder, TheNearerBoxHidesTheFartherOne) {
    if (GetParam()) Solid({0, 0, 10}, {2, 2, 2}, kRed);
    Solid({0.8f, 0, 14}, {4, 4, 4}, kBlue);
    if (!GetParam()) Solid({0, 0, 10}, {2, 2, 2}, kRed);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(At(frame, 100, 100), kRed));
    EXPECT_TRUE(Near(At(frame, 108, 100), kRed));
    EXPECT_TRUE(Near(At(frame, 118, 100), kBlue));
}

INSTANTIATE_TEST_SUITE_P(Table, CreationOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NearFirst" : "FarFirst"; });

class FieldOfView : public WorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(FieldOfView, ChangesTheProjectedSize) {
    camera_->fieldOfView = GetParam();
    Solid({0, 0, 10}, {2, 2, 2}, kRed);
    const PixelImage frame = Draw();
    const float half = 100.0f / std::tan(GetParam() * 3.14159265f / 360.0f) / 9.0f;
    int right = 100;
    while (right < kSize && Near(frame.At(right, 100), kRed)) ++right;
    EXPECT_NEAR(static_cast<float>(right), 100.0f + half, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, FieldOfView, ::testing::Values(40.0f, 60.0f, 90.0f, 110.0f),
                         [](const auto& info) {
                             return "Fov" + std::to_string(static_cast<int>(info.param));
                         });

struct HiddenCase {
    const char* name;
    void (*hide)(BoxVisual& box, Camera& camera);
    bool backdrop;  // whether the world is still drawn behind
};

void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

class Hidden : public WorldTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(Hidden, NothingOfItIsDrawn) {
    BoxVisual& box = Solid({0, 0, 10}, {2, 2, 2}, kRed);
    GetParam().hide(box, *camera_);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Nowhere(frame, kRed));
    EXPECT_TRUE(Near(At(frame, 100, 100), GetParam().backdrop ? kSky : kBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Hidden,
    ::testing::Values(HiddenCase{"box object inactive",
                                 [](BoxVisual& b, Camera&) { b.Object().SetActive(false); }, true},
                      HiddenCase{"box disabled", [](BoxVisual& b, Camera&) { b.SetEnabled(false); },
                                 true},
                      HiddenCase{"camera object inactive: no world at all",
                                 [](BoxVisual&, Camera& c) { c.Object().SetActive(false); }, false},
                      HiddenCase{"camera disabled: no world at all",
                                 [](BoxVisual&, Camera& c) { c.SetEnabled(false); }, false}));

struct NearPlaneCase {
    const char* name;
    Vector3 position;
    Vector3 size;
    // The box covers the screen left of this column and leaves the rest to the sky.
    float edge;
};

void PrintTo(const NearPlaneCase& c, std::ostream* os) {
    *os << c.name;
}

class NearPlane : public WorldTest, public ::testing::WithParamInterface<NearPlaneCase> {};

// Corners behind the camera, projected as they are, would throw the faces across the screen.
TEST_P(NearPlane, BoxesReachingBehindTheCameraAreCutNotSmeared) {
    const NearPlaneCase& c = GetParam();
    Solid(c.position, c.size, kRed);
    const PixelImage frame = Draw();
    for (int y = 5; y < kSize; y += 10) {
        EXPECT_TRUE(Near(frame.At(1, y), kRed)) << y;
        for (int x = static_cast<int>(c.edge) + 2; x < kSize; x += 3)
            ASSERT_TRUE(Near(frame.At(x, y), kSky)) << x << ", " << y;
    }
}

// The wall's inner face at x = -0.5 runs from behind the camera to 30 ahead: it covers the
// screen up to 100 - 100 * 0.5 / 30 = 98.3. The slab's face at x = -0.25 passes the camera so
// closely that at the near plane it lies beyond the guard band; it covers up to
// 100 - 100 * 0.25 / 40.2 = 99.4.
INSTANTIATE_TEST_SUITE_P(
    Table, NearPlane,
    ::testing::Values(
        NearPlaneCase{"a wall from behind to far ahead", {-5.5f, 0, 0}, {10, 400, 60}, 98.4f},
        NearPlaneCase{"a slab grazing the camera", {-1.25f, 0, 20}, {2, 400, 40.4f}, 99.4f}));

struct TurnCase {
    const char* name;
    Quaternion rotation;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnedView : public WorldTest, public ::testing::WithParamInterface<TurnCase> {};

// The frame is not cleared under the world: after a frame of the clear colour alone, the sky
// and the ground leave none of it, however the view is turned.
TEST_P(TurnedView, TheSkyAndGroundCoverEveryPixelOfTheFrame) {
    driver_.World().look = WorldLook{};
    camera_->GetTransform().SetPosition({0, 3, 0});
    camera_->GetTransform().SetRotation(GetParam().rotation);
    camera_->SetEnabled(false);
    ASSERT_TRUE(Near(At(Draw(), 100, 100), kBackground));
    camera_->SetEnabled(true);
    const PixelImage frame = Draw();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            ASSERT_FALSE(Near(frame.At(x, y), kBackground, 8)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TurnedView,
    ::testing::Values(TurnCase{"Level", Quaternion::Identity()},
                      TurnCase{"Pitched", Quaternion::Euler(20, 0, 0)},
                      TurnCase{"PitchedAndTurned", Quaternion::Euler(-35, 50, 0)},
                      TurnCase{"PitchedAndRolled", Quaternion::Euler(10, 0, 33)},
                      TurnCase{"TurnedAndRolled", Quaternion::Euler(0, 120, -70)}),
    redline_testing::PrintedName{});

TEST_F(WorldTest, BoxesAreSolidWhateverTheAlphaOfTheirColour) {
    Solid({0, 0, 10}, {2, 2, 2}, {1.0f, 0.0f, 0.0f, 0.3f});
    EXPECT_TRUE(Near(At(Draw(), 100, 100), kRed));
}

TEST_F(WorldTest, WithoutACameraTheWorldPassLeavesTheFrameAlone) {
    camera_->Object().SetActive(false);
    Solid({0, 0, 10}, {2, 2, 2}, kRed);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(At(frame, 100, 100), kBackground));
    EXPECT_TRUE(Near(At(frame, 1, 1), kBackground));
}

TEST_F(WorldTest, TheInterfaceIsDrawnOverTheWorld) {
    Solid({0, 0, 10}, {2, 2, 2}, kRed);
    Box("Panel", root(), {95, 95, 10, 10}, kBlue);
    const PixelImage frame = Draw();
    EXPECT_TRUE(Near(At(frame, 100, 100), kBlue));
    EXPECT_TRUE(Near(At(frame, 100, 91), kRed));
}

TEST_F(WorldTest, RenderFrameDrawsTheWorldAsItIsNow) {
    BoxVisual& box = Solid({0, 0, 10}, {2, 2, 2}, kRed);
    Draw();
    box.color = kBlue;
    box.Object().GetTransform().SetPosition({0, -3, 10});
    driver_.RenderFrame();
    const PixelImage frame = driver_.Capture();
    EXPECT_TRUE(Near(At(frame, 100, 100 + 3 * kNearFace), kBlue));
    EXPECT_TRUE(Near(At(frame, 100, 100), kSky));
    EXPECT_EQ(app().GetTime().FrameCount(), 1);
}

// Lit and hazed as in a game: the sky fades to its top colour overhead, the ground lies below
// the horizon, and the faces of a box seen from above differ in brightness.
TEST_F(WorldTest, TheDefaultLookShowsSkyGroundAndShadedFaces) {
    const WorldLook look;
    driver_.World().look = look;
    camera_->GetTransform().SetPosition({-3, 4, 0});
    camera_->GetTransform().SetRotation(Quaternion::Euler(0, 15, 0));
    Solid({0, 0, 10}, {3, 3, 3}, {0.8f, 0.8f, 0.8f, 1});
    const PixelImage frame = Draw();
    // 45 degrees up and down: (nearly) the sky's top, and the ground 4 units ahead.
    EXPECT_TRUE(Near(At(frame, 100, 0), look.skyTop, 10));
    EXPECT_TRUE(Near(At(frame, 100, kSize - 1), look.ground, 3));
    const Vector2 top = Project({0, 1.5f, 10});
    const Vector2 front = Project({0, 0, 8.5f});
    const PixelImage::Pixel lit = At(frame, top.x, top.y);
    const PixelImage::Pixel shaded = At(frame, front.x, front.y);
    EXPECT_GT(lit.r, shaded.r + 10) << int{lit.r} << " " << int{shaded.r};
    EXPECT_LE(lit.r, 204);
}

// A scene's place and time of day ride on its camera: while the camera has a look of its own the
// world is drawn in it, sky and faces alike, and without one in the renderer's again.
TEST_F(WorldTest, ACamerasOwnLookReplacesTheRenderersWhileItHasOne) {
    WorldLook dusk = WorldLook::Flat();
    dusk.skyTop = kBlue;
    dusk.skyHorizon = kBlue;
    dusk.ambient = 0.5f;
    dusk.toLight = {0.0f, 1.0f, 0.0f};
    Solid({0, 0, 10}, {2, 2, 2}, kRed);
    camera_->look = dusk;
    const PixelImage own = Draw();
    EXPECT_TRUE(Near(At(own, 100, 50), kBlue));
    EXPECT_TRUE(Near(At(own, 100, 100), Color{0.5f, 0.0f, 0.0f, 1.0f}));
    camera_->look.reset();
    const PixelImage renderers = Draw();
    EXPECT_TRUE(Near(At(renderers, 100, 50), kSky));
    EXPECT_TRUE(Near(At(renderers, 100, 100), kRed));
}

}  // namespace
}  // namespace engine::testing
