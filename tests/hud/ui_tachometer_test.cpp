/*
 * Checks how the tachometer turns a maximum rpm and two end angles into a scale, and how it places
 * the needle and the yellow, green and red arcs on that scale. Tests build a DialsRig, load it,
 * call SetUpTachometer, and only then set windows, rpm or limiter state, since angles depend on
 * the scale. Results are read back from the rig's transforms and images. Two tables drive the
 * scale and placement tests, covering dials that run either way round, while the limiter test
 * steps one default rig through a sequence of on and off calls.
 */
#include "hud/ui_tachometer.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/hud/dials_rig.h"

namespace hud {
namespace {

using testing::DialsRig;

// marks includes the one at zero, so a dial reaching 7000 has 8 marks but only 7 steps;
// perThousand is angleRange divided by the steps, not by the marks.
struct ScaleCase {
    int maxRPM;
    float startAngle;
    float endAngle;
    int marks;
    float angleRange;
    float perThousand;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ScaleCase; without it a failure would print the struct as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.maxRPM << " rpm on " << c.startAngle << ".." << c.endAngle;
}

class TachometerScale : public ::testing::TestWithParam<ScaleCase> {};

// The last mark is the highest whole thousand at or below the maximum, and it sits at endAngle.
TEST_P(TachometerScale, SpreadsTheWholeThousandsOverTheDial) {
    const ScaleCase& c = GetParam();
    DialsRig rig(c.startAngle, c.endAngle);
    rig.Load();
    rig.tachometer->SetUpTachometer(c.maxRPM);
    EXPECT_EQ(rig.tachometer->ThousandsMarksCount(), c.marks);
    // The maximum is kept as given, not rounded down to the last mark: 7500 stays 7500 although
    // the scale is spread over 7000.
    EXPECT_EQ(rig.tachometer->TachometerMaxRPM(), static_cast<float>(c.maxRPM));
    EXPECT_FLOAT_EQ(rig.tachometer->AngleRange(), c.angleRange);
    EXPECT_FLOAT_EQ(rig.tachometer->AngleRangePerThousandRPM(), c.perThousand);
}

// 7500 and 7999 both end at 7000, giving 210 / 7 = 30 degrees a step. At 8000 a ninth mark appears
// and the step shrinks to 210 / 8 = 26.25.
INSTANTIATE_TEST_SUITE_P(Table, TachometerScale,
                         ::testing::Values(ScaleCase{7500, -105.0f, 105.0f, 8, 210.0f, 30.0f},
                                           ScaleCase{7999, -105.0f, 105.0f, 8, 210.0f, 30.0f},
                                           ScaleCase{8000, -105.0f, 105.0f, 9, 210.0f, 26.25f},
                                           ScaleCase{1000, 0.0f, 90.0f, 2, 90.0f, 90.0f},
                                           ScaleCase{1999, 0.0f, 90.0f, 2, 90.0f, 90.0f},
                                           // Clockwise: the angle per thousand is negative.
                                           ScaleCase{7000, 105.0f, -105.0f, 8, -210.0f, -30.0f}));

/// A 7500 rpm dial of 30 degrees per 1000 rpm either way round, and where things land on it.
struct DialCase {
    // Also becomes the test name's suffix, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    float startAngle;
    float endAngle;
    /// Green arc's local rotation for the 3000..4000 start window.
    float startGreen;
    /// Local rotations for a gear window of 5000..5800.
    float gearYellow;
    float gearGreen;
    float gearRed;
    /// Needle world rotation at 0, 3500, 7000 (the last mark) and 7500 rpm.
    std::array<float, 4> needle;
};

void PrintTo(const DialCase& c, std::ostream* os) {
    *os << c.name;
}

// Every test gets a freshly loaded dial, so arcs and needle carry nothing over from another test.
class TachometerDial : public ::testing::TestWithParam<DialCase> {
protected:
    TachometerDial() : rig_(GetParam().startAngle, GetParam().endAngle) {
        rig_.Load();
        rig_.tachometer->SetUpTachometer(7500);
    }

    DialsRig rig_;
};

TEST_P(TachometerDial, TheStartWindowShowsOnlyTheGreenArcAsAHalfDisc) {
    rig_.tachometer->SetUpPerfectRangeForStart(3000.0f, 4000.0f);
    EXPECT_FALSE(rig_.red->Object().ActiveSelf());
    EXPECT_FALSE(rig_.yellow->Object().ActiveSelf());
    EXPECT_TRUE(rig_.green->Object().ActiveSelf());
    // Local: neither startAngle nor the parents' turns take part.
    EXPECT_FLOAT_EQ(rig_.green->LocalRotation(), GetParam().startGreen);
    const engine::Image& image = rig_.ImageOf(rig_.green);
    EXPECT_EQ(image.type, engine::Image::Type::Filled);
    EXPECT_EQ(image.fillMethod, engine::Image::FillMethod::Radial180);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f / 6.0f);  // 30 of 180 degrees
}

// The red reaches 500 rpm past the limiter (7500), so that it shows also where the green ends on
// the limiter.
TEST_P(TachometerDial, AGearWindowShowsYellowBeforeItGreenOverItAndRedPastTheLimiter) {
    // The start window comes first because it hides yellow and red; the gear window must then
    // switch them on again, as happens when a race moves from the start to driving.
    rig_.tachometer->SetUpPerfectRangeForStart(3000.0f, 4000.0f);
    rig_.tachometer->SetUpPerfectRangeForGear(4000.0f, 5000.0f, 5800.0f);
    // Fill is a share of a half disc: at 30 degrees per 1000 rpm, 180 degrees span 6000 rpm. Red
    // runs from 5800 to 8000, hence 2200 / 6000. Fills stay positive on the clockwise dial too,
    // where only the rotations change sign.
    const struct {
        engine::RectTransform* arc;
        float rotation;
        float fill;
    } arcs[] = {{rig_.yellow, GetParam().gearYellow, 1000.0f / 6000.0f},
                {rig_.green, GetParam().gearGreen, 800.0f / 6000.0f},
                {rig_.red, GetParam().gearRed, 2200.0f / 6000.0f}};
    for (const auto& a : arcs) {
        SCOPED_TRACE(a.arc->Object().Name());
        EXPECT_TRUE(a.arc->Object().ActiveSelf());
        EXPECT_FLOAT_EQ(a.arc->LocalRotation(), a.rotation);
        EXPECT_FLOAT_EQ(rig_.ImageOf(a.arc).FillAmount(), a.fill);
    }
}

TEST_P(TachometerDial, TheNeedleTurnsInCanvasTermsFromTheStartAngleUnclamped) {
    // 3500 is the middle of the 7000 rpm scale, so both dials put it at 0. 7500 lies half a step
    // past the last mark: 105 + 15 = 120 degrees, beyond endAngle.
    const float rpms[] = {0.0f, 3500.0f, 7000.0f, 7500.0f};
    for (size_t i = 0; i < std::size(rpms); ++i) {
        SCOPED_TRACE(rpms[i]);
        rig_.tachometer->SetRPM(rpms[i]);
        EXPECT_FLOAT_EQ(rig_.tip->Rotation(), GetParam().needle[i]);
        // The expected angles are world rotations, so the turn the needle inherits from its
        // parents is taken off to get the local one.
        EXPECT_FLOAT_EQ(rig_.tip->LocalRotation(), GetParam().needle[i] - DialsRig::kDialTurn);
    }
}

// An arc's expected rotation is its lower rpm in thousands times the degrees per thousand, less 12
// on both dials. Green from 3000 gives 3 * 30 - 12 = 78 counterclockwise and 3 * -30 - 12 = -102
// clockwise; red from 5800 gives 174 - 12 = 162 and -174 - 12 = -186.
INSTANTIATE_TEST_SUITE_P(Table, TachometerDial,
                         ::testing::Values(DialCase{"counterclockwise",
                                                    -105.0f,
                                                    105.0f,
                                                    78.0f,
                                                    108.0f,
                                                    138.0f,
                                                    162.0f,
                                                    {-105.0f, 0.0f, 105.0f, 120.0f}},
                                           DialCase{"clockwise",
                                                    105.0f,
                                                    -105.0f,
                                                    -102.0f,
                                                    -132.0f,
                                                    -162.0f,
                                                    -186.0f,
                                                    {105.0f, 0.0f, -105.0f, -120.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limiter covers the green arc and the needle and gives them back, however often it is
// asked; the yellow and red keep theirs.
TEST(TachometerLimiter, TurnsTheGreenArcAndTheNeedleRedAndBack) {
    DialsRig rig;
    rig.Load();
    rig.tachometer->SetUpTachometer(7500);
    rig.tachometer->SetUpPerfectRangeForGear(4000.0f, 5000.0f, 5800.0f);
    const engine::Color green{0.1f, 0.8f, 0.3f, 1.0f}, yellow{1.0f, 0.8f, 0.1f, 1.0f},
        red{0.9f, 0.2f, 0.1f, 1.0f}, needle{0.9f, 0.9f, 1.0f, 0.8f};
    // Colours are set, and the needle's image added, after the dial is set up, so the colours to
    // give back cannot be ones captured during setup.
    rig.ImageOf(rig.green).color = green;
    rig.ImageOf(rig.yellow).color = yellow;
    rig.ImageOf(rig.red).color = red;
    rig.tip->Object().AddComponent<engine::Image>().color = needle;
    const engine::Color limiter = UI_Tachometer::kLimiterColor;
    // Off comes first to show that it changes nothing when the limiter was never on. The repeated
    // on must not store the limiter colour as the original, or the next off would leave green and
    // needle red. The last on shows that the cycle can start again.
    const struct {
        bool on;
        engine::Color green, needle;
    } steps[] = {{false, green, needle}, {true, limiter, limiter}, {true, limiter, limiter},
                 {false, green, needle}, {false, green, needle},   {true, limiter, limiter}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        rig.tachometer->ShowLimiter(steps[i].on);
        EXPECT_EQ(rig.tachometer->ShowsLimiter(), steps[i].on);
        EXPECT_EQ(rig.ImageOf(rig.green).color, steps[i].green);
        EXPECT_EQ(rig.ImageOf(rig.tip).color, steps[i].needle);
        EXPECT_EQ(rig.ImageOf(rig.yellow).color, yellow);
        EXPECT_EQ(rig.ImageOf(rig.red).color, red);
    }
}

}  // namespace
}  // namespace hud
