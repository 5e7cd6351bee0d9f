/*
 * Builds small scenes of boxes, paints them and samples pixels to check which boxes are drawn,
 * which one ends up on top and how boxes reaching behind the eye are cut. The tests add boxes
 * through the PainterTest fixture, call Paint with a view and read the returned polygons, mostly
 * with ColorAt, which gives the last polygon covering a point. Paint hands back a reference taken
 * from the fixture's one painter, so a picture has to be read before the next Paint. The default
 * view is centred on pixel (50, 100), with 100 pixels per unit at depth 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/app.h"
#include "picture.h"
#include "tests/param_name.h"

namespace engine::testing {
namespace {

struct HiddenCase {
    const char* name;
    Vector3 position;
    Vector3 size;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages; it has to stay in the namespace of the struct.
void PrintTo(const HiddenCase& c, std::ostream* os) {
    *os << c.name;
}

class OutOfView : public PainterTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(OutOfView, PaintsNothing) {
    const HiddenCase& c = GetParam();
    Box(c.position, c.size, kRed);
    // Empty asks for no polygon at all, which is stricter than sampling a pixel: a face left in
    // the list outside the viewport would fail too.
    EXPECT_TRUE(Paint(View()).Empty());
}

// The left box's edge nearest the screen is at x = -39, depth 11, so it lands at 50 - 100 * 39 /
// 11, about pixel -305. In the near plane row the only face turned to the eye stands at depth
// 0.03, so that row relies on the near plane lying beyond it.
INSTANTIATE_TEST_SUITE_P(
    Table, OutOfView,
    ::testing::Values(HiddenCase{"behind the eye", {0.0f, 0.0f, -10.0f}, {2.0f, 2.0f, 2.0f}},
                      HiddenCase{"far to the left", {-40.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}},
                      HiddenCase{"above", {0.0f, 40.0f, 10.0f}, {2.0f, 2.0f, 2.0f}},
                      HiddenCase{
                          "nearer than the near plane", {0.0f, 0.0f, 0.04f}, {0.02f, 0.02f, 0.02f}},
                      HiddenCase{"around the eye: only its inner sides face it",
                                 {0.0f, 0.0f, 0.0f},
                                 {4.0f, 4.0f, 4.0f}}));

class CreationOrder : public PainterTest, public ::testing::WithParamInterface<bool> {};

// The near box (red, 9 units to its face) spans pixels 39 to 61; the far one (blue, 12 units)
// spans 40 to 73 across, so it shows only to the right of the near one.
TEST_P(CreationOrder, TheNearerBoxCoversTheFartherOne) {
    // Both boxes are made in either order. With the near one first, a painter that merely kept
    // creation order would put blue on top, so that run is the one that proves the sorting.
    const bool nearFirst = GetParam();
    if (nearFirst) Box({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    Box({0.8f, 0.0f, 14.0f}, {4.0f, 4.0f, 4.0f}, kBlue);
    if (!nearFirst) Box({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    const ScreenPolygons& picture = Paint(View());
    EXPECT_TRUE(Shows(ColorAt(picture, kCentre), kRed));
    // Both boxes cover pixel 58, while 66 lies past the near one's edge at 61 and inside the far
    // one's at 73.
    EXPECT_TRUE(Shows(ColorAt(picture, {58.0f, 100.0f}), kRed));
    EXPECT_TRUE(Shows(ColorAt(picture, {66.0f, 100.0f}), kBlue));
}

INSTANTIATE_TEST_SUITE_P(Table, CreationOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NearFirst" : "FarFirst"; });

struct OrderCase {
    int nearOrder;
    int farOrder;
    bool nearShows;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << "near " << c.nearOrder << " far " << c.farOrder;
}

class SortingOrder : public PainterTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, AHigherOrderIsDrawnOverALowerOneHoweverNear) {
    const OrderCase& c = GetParam();
    // Both boxes cover the centre, with faces 9 and 18 units away. Box returns the live component,
    // so the order is set before anything is painted.
    Box({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kRed).sortingOrder = c.nearOrder;
    Box({0.0f, 0.0f, 20.0f}, {4.0f, 4.0f, 4.0f}, kBlue).sortingOrder = c.farOrder;
    EXPECT_TRUE(Shows(ColorAt(Paint(View()), kCentre), c.nearShows ? kRed : kBlue));
}

// Equal orders fall back to distance, so the near box wins at 0 and 0. The row with -2 and -1
// checks that negative orders compare by value: -1 is higher, so the far box shows.
INSTANTIATE_TEST_SUITE_P(Table, SortingOrder,
                         ::testing::Values(OrderCase{0, 0, true}, OrderCase{0, 1, false},
                                           OrderCase{-2, -1, false}, OrderCase{1, 0, true}),
                         redline_testing::PrintedName{});

// Painted as one face, the floor's middle (100 units off) would be nearer than the cube 150
// units off and paint over the cube's foot, where the floor beyond it shows on the screen; cut
// into tiles, the floor beyond the cube is farther than the cube.
TEST_F(PainterTest, ASmallBoxFarAlongALongFloorStaysInFrontOfIt) {
    Box({0.0f, -0.1f, 100.0f}, {8.0f, 0.2f, 200.0f}, kGreen);
    Box({0.0f, 1.0f, 150.0f}, {2.0f, 2.0f, 2.0f}, kRed);
    const ViewProjection view = View({0.0f, 2.0f, 0.0f}, Quaternion::Identity(), 10.0f);
    const ScreenPolygons& picture = Paint(view);
    // The sample is 0.25 above the cube's foot. The line of sight drops 1.75 over 149 units and
    // would meet the floor at 149 * 2 / 1.75, about 170, so floor and cube compete for this pixel.
    // The same view projects the point and paints the picture, which keeps the two aligned.
    EXPECT_TRUE(Shows(ColorAt(picture, view.ToScreen(view.ToView({0.0f, 0.25f, 149.0f}))), kRed));
    EXPECT_TRUE(Shows(ColorAt(picture, view.ToScreen(view.ToView({0.0f, 0.0f, 60.0f}))), kGreen));
}

/// A box that reaches behind the eye, and where its near part must and must not show.
struct NearPlaneCase {
    const char* name;
    Vector3 position;
    Vector3 size;
    Vector2 drawn;
    Vector2 empty;
};

void PrintTo(const NearPlaneCase& c, std::ostream* os) {
    *os << c.name;
}

class NearPlane : public PainterTest, public ::testing::WithParamInterface<NearPlaneCase> {};

// Corners behind the eye would project mirrored and far off; cut at the near plane and the
// guard band, every corner stays within two half-screens of the centre.
TEST_P(NearPlane, CutsBoxesReachingBehindTheEyeWithoutSmearing) {
    const NearPlaneCase& c = GetParam();
    Box(c.position, c.size, kRed);
    const ScreenPolygons& picture = Paint(View());
    // Without this check an empty picture would skip the loops below and pass their bounds
    // untested.
    ASSERT_FALSE(picture.Empty());
    for (const ScreenPolygons::Polygon& polygon : picture.Polygons()) {
        for (const Vector2 v : picture.CornersOf(polygon)) {
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            // Two half-screens are 100 pixels across and 200 down, so x may run from 50 - 100 to
            // 50 + 100 and y from 100 - 200 to 100 + 200; the extra 0.01 allows for rounding.
            EXPECT_GE(v.x, -50.01f);
            EXPECT_LE(v.x, 150.01f);
            EXPECT_GE(v.y, -100.01f);
            EXPECT_LE(v.y, 300.01f);
        }
    }
    // For the wall, pixel 2 looks along a slope of (2 - 50) / 100 = -0.48, which meets the inner
    // face at x = -1.5 at a depth of about 3.1, short of the wall's end at 10.
    EXPECT_TRUE(Shows(ColorAt(picture, c.drawn), kRed));
    EXPECT_FALSE(ColorAt(picture, c.empty));
}

INSTANTIATE_TEST_SUITE_P(Table, NearPlane,
                         ::testing::Values(NearPlaneCase{"a wall along the left",
                                                         {-2.0f, 0.0f, 0.0f},
                                                         {1.0f, 2.0f, 20.0f},
                                                         {2.0f, 100.0f},
                                                         {75.0f, 100.0f}},
                                           NearPlaneCase{"a floor under the eye",
                                                         {0.0f, -1.1f, 0.0f},
                                                         {4.0f, 0.2f, 40.0f},
                                                         {50.0f, 195.0f},
                                                         {50.0f, 10.0f}},
                                           NearPlaneCase{"a post just off the eye",
                                                         {0.3f, 0.0f, 0.2f},
                                                         {0.2f, 40.0f, 0.6f},
                                                         {99.0f, 100.0f},
                                                         {10.0f, 100.0f}}));

struct PresenceCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; whatever they need
    // comes in as arguments.
    void (*change)(App& app, SceneObject& parent, BoxVisual& box);
    bool drawn;
};

void PrintTo(const PresenceCase& c, std::ostream* os) {
    *os << c.name;
}

class Presence : public PainterTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(Presence, OnlyEnabledBoxesOnActiveObjectsAreDrawn) {
    SceneObject& parent = Create("Parent");
    BoxVisual& box = Box({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kRed, &parent);
    // Shows that the box is visible before the change, so an empty picture afterwards can only
    // come from the change.
    ASSERT_TRUE(Shows(ColorAt(Paint(View()), kCentre), kRed));
    // One row destroys the box here, so the reference must not be used after this call. No frame
    // is run before the next Paint: the change has to count at once.
    GetParam().change(app(), parent, box);
    const ScreenPolygons& picture = Paint(View());
    if (GetParam().drawn)
        EXPECT_TRUE(Shows(ColorAt(picture, kCentre), kRed));
    else
        EXPECT_TRUE(picture.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Presence,
    ::testing::Values(
        PresenceCase{"object deactivated",
                     [](App&, SceneObject&, BoxVisual& b) { b.Object().SetActive(false); }, false},
        PresenceCase{"parent deactivated",
                     [](App&, SceneObject& p, BoxVisual&) { p.SetActive(false); }, false},
        PresenceCase{"component disabled",
                     [](App&, SceneObject&, BoxVisual& b) { b.SetEnabled(false); }, false},
        PresenceCase{"destroyed", [](App& a, SceneObject&, BoxVisual& b) { a.DestroyImmediate(b); },
                     false},
        PresenceCase{"parent deactivated and activated again",
                     [](App&, SceneObject& p, BoxVisual&) {
                         // No picture is painted between the two calls, so the box must come back
                         // through activation alone.
                         p.SetActive(false);
                         p.SetActive(true);
                     },
                     true}));

}  // namespace
}  // namespace engine::testing
