/*
 * Checks the dials of the race screen through a rig that is loaded before a test body starts. The
 * tests raise events or write shared variables on the rig, then read the rotations, fills, texts
 * and active flags that follow. The readouts are checked straight after the write, with no frame
 * run, while the fades need frames from the rig's driver. For a gear change, `currentGear` must be
 * set before `gearChanged` is raised, because the event itself carries no gear.
 */
#include "hud/ui_dials.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "bench/alloc_counter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/hud/dials_rig.h"
#include "tests/hud/eased_fade.h"
#include "tests/param_name.h"

namespace hud {
namespace {

using testing::DialsRig;
using testing::EasedAlpha;

class DialsTest : public ::testing::Test {
protected:
    DialsTest() { rig_.Load(); }

    DialsRig rig_;
};

// --- Set-up when enabled ------------------------------------------------------------------------

TEST_F(DialsTest, EnablingScalesTheDialAndShowsThePerfectStartWindowOnly) {
    EXPECT_FALSE(rig_.group->interactable);
    EXPECT_EQ(rig_.group->alpha, 0.5f);  // as authored until the fade starts
    EXPECT_EQ(rig_.tachometer->ThousandsMarksCount(), 8);
    EXPECT_FLOAT_EQ(rig_.tachometer->AngleRangePerThousandRPM(), 30.0f);
    EXPECT_FALSE(rig_.red->Object().ActiveSelf());
    EXPECT_FALSE(rig_.yellow->Object().ActiveSelf());
    // A full fill stands for 6000 rpm, which is 180 degrees at 30 degrees per 1000 rpm. So 1/6 is
    // a window 1000 rpm wide, or 30 degrees.
    EXPECT_FLOAT_EQ(rig_.green->LocalRotation(), 78.0f);
    EXPECT_FLOAT_EQ(rig_.ImageOf(rig_.green).FillAmount(), 1.0f / 6.0f);
    EXPECT_TRUE(rig_.throttle->ActiveSelf());
    EXPECT_FALSE(rig_.upshift->ActiveSelf());
}

TEST_F(DialsTest, SubscribesWhileEnabledOnly) {
    const framework::GameEvent* assets[] = {&rig_.carSpeed,       &rig_.engineRPM,
                                            &rig_.countdownStart, &rig_.countdownCompleted,
                                            &rig_.gearChanged,    &rig_.playerFinished};
    const auto expectCounts = [&](size_t expected) {
        for (const framework::GameEvent* asset : assets)
            EXPECT_EQ(asset->SubscriberCount(), expected);
    };
    // Switching off and on again must bring the count back to 1: 0 would mean lost updates, 2 a
    // listener added twice.
    expectCounts(1);
    rig_.dials->SetEnabled(false);
    expectCounts(0);
    rig_.dials->SetEnabled(true);
    expectCounts(1);
}

// --- Readouts -----------------------------------------------------------------------------------

// The yellow arc is the 1000 rpm just below the engaged gear's window; the red runs from the
// window's end to 500 rpm past the limiter.
TEST_F(DialsTest, AGearChangeDrawsTheEngagedGearsWindows) {
    // Angles and fills must agree. In gear 1 green starts 30 degrees after yellow, which is 1000
    // rpm, and red 24 degrees after green, which is 800 rpm. Red ends at the same angle in both
    // gears: 162 + 66 = 168 + 60 = 228.
    const struct {
        int32_t gearId;
        float yellow, green, red;
        float yellowFill, greenFill, redFill;
    } cases[] = {
        {1, 108.0f, 138.0f, 162.0f, 1000.0f / 6000.0f, 800.0f / 6000.0f, 2200.0f / 6000.0f},
        {2, 93.0f, 123.0f, 168.0f, 1000.0f / 6000.0f, 1500.0f / 6000.0f, 2000.0f / 6000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gearId);
        rig_.currentGear.gear = rig_.drivetrain.GetGear(c.gearId);
        rig_.gearChanged.Raise();
        EXPECT_TRUE(rig_.yellow->Object().ActiveSelf());
        EXPECT_TRUE(rig_.red->Object().ActiveSelf());
        EXPECT_FLOAT_EQ(rig_.yellow->LocalRotation(), c.yellow);
        EXPECT_FLOAT_EQ(rig_.green->LocalRotation(), c.green);
        EXPECT_FLOAT_EQ(rig_.red->LocalRotation(), c.red);
        EXPECT_FLOAT_EQ(rig_.ImageOf(rig_.yellow).FillAmount(), c.yellowFill);
        EXPECT_FLOAT_EQ(rig_.ImageOf(rig_.green).FillAmount(), c.greenFill);
        EXPECT_FLOAT_EQ(rig_.ImageOf(rig_.red).FillAmount(), c.redFill);
    }
}

TEST_F(DialsTest, EachWriteOfTheRevsTurnsTheNeedle) {
    // The angle is (rpm - 3500) * 0.03, so 7500 gives 120. Returning to 3500 from above shows that
    // the needle is placed from the value and does not add up turns.
    const struct {
        float rpm;
        float world;
    } cases[] = {{0.0f, -105.0f}, {3500.0f, 0.0f}, {7500.0f, 120.0f}, {3500.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rpm);
        rig_.engineRPM.SetValue(c.rpm);
        EXPECT_FLOAT_EQ(rig_.tip->Rotation(), c.world);
    }
}

struct SpeedCase {
    float speed;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `SpeedCase`; without it a failure prints the raw bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.speed << " shows " << c.text;
}

class DialsSpeed : public DialsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DialsSpeed, ShowsTheSpeedRoundedHalfToEven) {
    rig_.carSpeed.SetValue(GetParam().speed);
    EXPECT_EQ(rig_.speedText->GetText(), GetParam().text);
}

// Ties go to the even neighbour, so 2.5 drops to 2 and 3.5 rises to 4. A negative speed that
// rounds to zero, such as -0.5, must show no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Table, DialsSpeed,
    ::testing::Values(SpeedCase{0.0f, "0"}, SpeedCase{2.5f, "2"}, SpeedCase{3.5f, "4"},
                      SpeedCase{99.5f, "100"}, SpeedCase{2.49f, "2"}, SpeedCase{2.51f, "3"},
                      SpeedCase{0.5f, "0"}, SpeedCase{-0.5f, "0"}, SpeedCase{-0.2f, "0"},
                      SpeedCase{-1.5f, "-2"}, SpeedCase{-2.5f, "-2"}, SpeedCase{-3.7f, "-4"},
                      SpeedCase{187.6f, "188"}, SpeedCase{123456.0f, "123456"}),
    redline_testing::PrintedName{});

TEST_F(DialsTest, WritesOfTheRevsAndSpeedAndGearChangesAllocateNothing) {
    rig_.currentGear.gear = rig_.drivetrain.GetGear(1);
    rig_.gearChanged.Raise();
    rig_.carSpeed.SetValue(-188.0f);  // the longest text below, once
    // The text has already held the four characters of "-188", and the loop needs three at most,
    // since 199 * 0.9 = 179.1, so a reused buffer has no cause to grow.
    const uint64_t allocations = bench::AllocationCount();
    for (int i = 0; i < 200; ++i) {
        rig_.engineRPM.SetValue(static_cast<float>(i * 37));
        rig_.carSpeed.SetValue(static_cast<float>(i) * 0.9f);
    }
    rig_.gearChanged.Raise();
    EXPECT_EQ(bench::AllocationCount() - allocations, 0u);
    EXPECT_EQ(rig_.speedText->GetText(), "179");
}

// --- Panel states -------------------------------------------------------------------------------

TEST_F(DialsTest, TheCountdownStartFadesThePanelInAndMakesItInteractable) {
    rig_.countdownStart.Raise();
    EXPECT_TRUE(rig_.group->interactable);
    // From transparent, not from the authored alpha, reaching 1 after 0.3 s.
    for (int frame = 1; frame <= 6; ++frame) {
        rig_.driver.RunFrames(1);
        EXPECT_NEAR(rig_.group->alpha, EasedAlpha(0.0f, 1.0f, frame * DialsRig::kFrame, 0.3), 1e-6)
            << frame;
    }
    EXPECT_EQ(rig_.group->alpha, 1.0f);
    EXPECT_TRUE(rig_.PanelAlive());
}

TEST_F(DialsTest, TheLaunchSwapsTheThrottleButtonForTheUpshiftButton) {
    rig_.countdownCompleted.Raise();
    EXPECT_FALSE(rig_.throttle->ActiveSelf());
    EXPECT_TRUE(rig_.upshift->ActiveSelf());
}

TEST_F(DialsTest, ThePlayersFinishFadesThePanelOutThenRemovesItWithEverythingUnderIt) {
    rig_.countdownStart.Raise();
    // Five frames, 0.3125 s, let the fade-in finish, so the fade-out is measured from alpha 1.
    rig_.driver.RunFrames(5);
    rig_.playerFinished.Raise();
    for (int frame = 1; frame <= 4; ++frame) {
        rig_.driver.RunFrames(1);
        // This has to stop the test on failure: `group` sits on the panel and must not be read
        // once the panel is destroyed.
        ASSERT_TRUE(rig_.PanelAlive()) << frame;
        EXPECT_NEAR(rig_.group->alpha, EasedAlpha(1.0f, 0.0f, frame * DialsRig::kFrame, 0.3), 1e-6)
            << frame;
    }
    rig_.driver.RunFrames(1);  // 0.3125 s: ended and destroyed at the end of the frame
    EXPECT_FALSE(rig_.PanelAlive());
    for (const char* name : {"Tachometer", "Tip", "Speed", "Throttle", "Upshift"})
        EXPECT_EQ(rig_.App().ActiveScene()->Find(name), nullptr) << name;
    EXPECT_EQ(rig_.carSpeed.SubscriberCount(), 0u);
    EXPECT_EQ(rig_.playerFinished.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace hud
