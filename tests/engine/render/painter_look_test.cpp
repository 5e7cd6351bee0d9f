#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/backdrop.h"
#include "picture.h"

namespace engine::testing {
namespace {

// Seen from above and in front, the top of a box faces the light more than its front, and its
// left side is turned away from the light.
TEST_F(PainterTest, FacesAreShadedByHowMuchTheyFaceTheLight) {
    look_ = WorldLook{};
    look_.fogEnd = 0.0f;
    look_.toLight = {0.3f, 0.9f, -0.3f};
    const Color grey{0.8f, 0.8f, 0.8f, 1.0f};
    Box({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, grey);
    const ViewProjection view =
        View({-4.0f, 5.0f, 0.0f}, Quaternion::Euler(25.0f, 20.0f, 0.0f), 60.0f);
    const ScreenPolygons& picture = Paint(view);
    auto at = [&](Vector3 p) { return ColorAt(picture, view.ToScreen(view.ToView(p))); };
    const auto top = at({0.0f, 1.0f, 10.0f});
    const auto front = at({0.0f, 0.0f, 9.0f});
    const auto left = at({-1.0f, 0.0f, 10.0f});
    ASSERT_TRUE(top && front && left);
    EXPECT_GT(top->r, front->r);
    EXPECT_GT(front->r, left->r);
    EXPECT_LE(top->r, grey.r);
    EXPECT_TRUE(Shows(
        left, {grey.r * look_.ambient, grey.g * look_.ambient, grey.b * look_.ambient, 1.0f}));
}

struct HazeCase {
    float distance;  // ahead, to the box's near face
    bool drawn;
    float haze;  // expected share of the horizon colour
};

void PrintTo(const HazeCase& c, std::ostream* os) {
    *os << "at " << c.distance;
}

class Haze : public PainterTest, public ::testing::WithParamInterface<HazeCase> {};

TEST_P(Haze, FadesBoxesIntoTheHorizonAndDropsThemBeyondIt) {
    const HazeCase& c = GetParam();
    look_.fogStart = 100.0f;
    look_.fogEnd = 200.0f;
    Box({0.0f, 0.0f, c.distance + 1.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    const ScreenPolygons& picture = Paint(View());
    if (!c.drawn) {
        EXPECT_TRUE(picture.Empty());
        return;
    }
    EXPECT_TRUE(
        Shows(ColorAt(picture, kCentre), WorldLook::Mix(kRed, look_.skyHorizon, c.haze), 0.01f));
}

INSTANTIATE_TEST_SUITE_P(Table, Haze,
                         ::testing::Values(HazeCase{50.0f, true, 0.0f},
                                           HazeCase{150.0f, true, 0.5f},
                                           HazeCase{190.0f, true, 0.9f},
                                           HazeCase{300.0f, false, 0.0f}));

/// A backdrop whose parts tell apart at a glance: blue-to-white sky, green ground, no haze.
class BackdropTest : public ::testing::Test {
protected:
    static constexpr Color kTop{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Color kHorizon{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kGround{0.0f, 1.0f, 0.0f, 1.0f};

    BackdropTest() {
        look_.skyTop = kTop;
        look_.skyHorizon = kHorizon;
        look_.ground = kGround;
        look_.fogEnd = 0.0f;
    }
    const ScreenPolygons& Paint(Quaternion rotation, Vector3 eye = {0.0f, 2.0f, 0.0f}) {
        backdrop_.Paint(PainterTest::View(eye, rotation), look_);
        return backdrop_.Polygons();
    }
    // Sky colours run from white to blue, all full blue; the ground is pure green.
    static bool IsSky(std::optional<Color> c) { return c && c->b > 0.999f; }
    static bool IsGround(std::optional<Color> c) { return Shows(c, kGround, 1e-4f); }

    WorldLook look_;
    Backdrop backdrop_;
};

struct HorizonCase {
    const char* name;
    Quaternion rotation;
    Vector2 sky;
    Vector2 ground;
};

void PrintTo(const HorizonCase& c, std::ostream* os) {
    *os << c.name;
}

class Horizon : public BackdropTest, public ::testing::WithParamInterface<HorizonCase> {};

// At 90 degrees the screen is 200 pixels high and 100 per unit of depth: looking 30 degrees
// down lifts the horizon by 100 tan 30 = 58 pixels; rolling 30 degrees tips it down on the
// right by 50 tan 30 = 29 pixels at the edge.
TEST_P(Horizon, DividesSkyFromGroundAlongTheLevelDirections) {
    const HorizonCase& c = GetParam();
    const ScreenPolygons& picture = Paint(c.rotation);
    EXPECT_TRUE(IsSky(ColorAt(picture, c.sky)));
    EXPECT_TRUE(IsGround(ColorAt(picture, c.ground)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Horizon,
    ::testing::Values(
        HorizonCase{"level", Quaternion::Identity(), {50.0f, 98.0f}, {50.0f, 102.0f}},
        HorizonCase{
            "looking down", Quaternion::Euler(30.0f, 0.0f, 0.0f), {50.0f, 40.0f}, {50.0f, 44.0f}},
        HorizonCase{
            "looking up", Quaternion::Euler(-30.0f, 0.0f, 0.0f), {50.0f, 156.0f}, {50.0f, 160.0f}},
        HorizonCase{"rolled: the horizon falls to the right",
                    Quaternion::Euler(0.0f, 0.0f, 30.0f),
                    {99.0f, 126.0f},
                    {1.0f, 74.0f}},
        HorizonCase{"turned round",
                    Quaternion::Euler(0.0f, 180.0f, 0.0f),
                    {50.0f, 98.0f},
                    {50.0f, 102.0f}}));

TEST_F(BackdropTest, CoversTheWholeScreenWithTheTopOfTheSkyOverheadAndTheGroundBelow) {
    const ScreenPolygons& picture = Paint(Quaternion::Identity());
    for (float x = 0.5f; x < 100.0f; x += 11.0f)
        for (float y = 0.5f; y < 200.0f; y += 7.0f)
            EXPECT_TRUE(ColorAt(picture, {x, y})) << x << ", " << y;
    // 45 degrees up is past where the sky reaches its top colour; the lowest band is the
    // horizon's colour but for half a band's step.
    EXPECT_TRUE(Shows(ColorAt(picture, {50.0f, 0.5f}), kTop, 1e-3f));
    EXPECT_TRUE(Shows(ColorAt(picture, {50.0f, 99.9f}), kHorizon, 0.5f / Backdrop::kSkyBands));
}

// 100 pixels per unit of depth: a point y pixels above the horizon of a level view looks up
// y / 100 units per unit ahead, and the sky there is that far through its fade, to within half a
// band's step.
TEST_F(BackdropTest, TheSkyFadesWithTheClimbOfTheViewInBandsOfOneColour) {
    for (const Quaternion turn : {Quaternion::Identity(), Quaternion::Euler(0.0f, 70.0f, 0.0f)}) {
        const ScreenPolygons& picture = Paint(turn);
        for (const float above : {5.0f, 20.0f, 37.5f, 55.0f, 70.0f}) {
            const float fade = above / 100.0f / Backdrop::kSkyFade;
            const Color want = WorldLook::Mix(kHorizon, kTop, fade);
            for (const float x : {3.0f, 50.0f, 97.0f})
                EXPECT_TRUE(Shows(ColorAt(picture, {x, 100.0f - above}), want,
                                  0.5f / Backdrop::kSkyBands + 1e-4f))
                    << above << " above at " << x;
        }
    }
}

TEST_F(BackdropTest, HazesTheGroundTowardsTheHorizonLikeTheBoxes) {
    look_.fogStart = 20.0f;
    look_.fogEnd = 100.0f;
    const ScreenPolygons& picture = Paint(Quaternion::Identity());
    // From a height of 2, 100 pixels per unit: the ground 60 units ahead is 3.3 pixels below the
    // horizon, 10 units ahead 20 pixels, 200 units ahead 1 pixel.
    EXPECT_TRUE(Shows(ColorAt(picture, {50.0f, 100.0f + 200.0f / 60.0f}),
                      WorldLook::Mix(kGround, kHorizon, look_.FogAt(60.0f)),
                      0.5f / Backdrop::kHazeBands + 1e-4f));
    EXPECT_TRUE(Shows(ColorAt(picture, {50.0f, 120.0f}), kGround, 1e-3f));
    EXPECT_TRUE(Shows(ColorAt(picture, {50.0f, 101.0f}), kHorizon, 1e-3f));
}

}  // namespace
}  // namespace engine::testing
