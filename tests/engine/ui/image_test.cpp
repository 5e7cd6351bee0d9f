/*
 * Checks the sector that a radially filled image computes from its fill settings. Each case sets
 * method, origin, direction and amount on a fresh image, then compares the centre, start angle and
 * signed sweep returned by Fill. Angles are in degrees, counter-clockwise from the positive x
 * axis, so a clockwise fill has a negative sweep.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// An arc image 200 x 100 whose lower-left corner is at its pivot (local origin).
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 center;
    float start;
    float sweep;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class UiRadialFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiRadialFillTest, TheSectorStartsAtTheOriginAndSweepsByTheAmount) {
    const FillCase c = GetParam();
    RectTransform& arc = Element("arc", root(), {300, 300, 200, 100});
    auto& image = arc.Object().AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    // The amount goes through a setter, and out-of-range values are clamped to 0..1 by the time
    // Fill is read: 1.5 sweeps a full turn and -0.5 nothing.
    image.SetFillAmount(c.amount);
    const Image::RadialFill fill = image.Fill();
    EXPECT_FLOAT_EQ(fill.center.x, c.center.x);
    EXPECT_FLOAT_EQ(fill.center.y, c.center.y);
    EXPECT_FLOAT_EQ(fill.startDegrees, c.start);
    EXPECT_NEAR(fill.sweepDegrees, c.sweep, 1e-4f);
}

// The sweep is the amount times 180 or 360. A half circle is centred on the middle of an edge, a
// full one on the middle of the image. Origin numbers differ between the methods: for Radial180
// they mean bottom, left, top, right, but for Radial360 bottom, right, top, left, so origin 1 is
// the left edge in one and a start at 0 degrees in the other. HalfRightCounterClockwise starts
// straight up at 90 from (200, 50) and sweeps 0.25 x 180 = 45 towards the left.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiRadialFillTest,
    ::testing::Values(
        // Half a circle: one sixth of it is a 30 degree arc.
        FillCase{"HalfBottomClockwise",
                 Image::FillMethod::Radial180,
                 0,
                 true,
                 1.0f / 6.0f,
                 {100, 0},
                 180,
                 -30},
        FillCase{"HalfBottomCounterClockwise",
                 Image::FillMethod::Radial180,
                 0,
                 false,
                 1.0f,
                 {100, 0},
                 0,
                 180},
        FillCase{
            "HalfLeftClockwise", Image::FillMethod::Radial180, 1, true, 0.5f, {0, 50}, 90, -90},
        FillCase{
            "HalfTopClockwise", Image::FillMethod::Radial180, 2, true, 1.0f, {100, 100}, 0, -180},
        FillCase{"HalfRightCounterClockwise",
                 Image::FillMethod::Radial180,
                 3,
                 false,
                 0.25f,
                 {200, 50},
                 90,
                 45},
        FillCase{"FullBottomClockwise",
                 Image::FillMethod::Radial360,
                 0,
                 true,
                 0.5f,
                 {100, 50},
                 270,
                 -180},
        FillCase{"FullTopCounterClockwise",
                 Image::FillMethod::Radial360,
                 2,
                 false,
                 0.25f,
                 {100, 50},
                 90,
                 90},
        FillCase{"AmountClampedAboveOne",
                 Image::FillMethod::Radial360,
                 1,
                 true,
                 1.5f,
                 {100, 50},
                 0,
                 -360},
        FillCase{"AmountClampedBelowZero",
                 Image::FillMethod::Radial360,
                 3,
                 true,
                 -0.5f,
                 {100, 50},
                 180,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
