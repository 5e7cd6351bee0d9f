/*
 * Checks a helicopter that waits, then flies from wherever the scene put it to one fixed point.
 * The fixture builds the scene from the test parameter, with the flying component on a separate
 * object that refers to the helicopter. The test steps frame by frame and compares positions at
 * game times counted from the end of the first frame.
 */
#include "audio_camera/heli_fly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "tests/param_name.h"

namespace audio_camera {
namespace {

struct HeliStart {
    engine::Vector3 at;
};

void PrintTo(const HeliStart& s, std::ostream* os) {
    *os << "from " << s.at.x << " " << s.at.y << " " << s.at.z;
}

class HeliFly : public ::testing::TestWithParam<HeliStart> {
protected:
    // A quarter second is exact in binary, so the loops below stop exactly on 1, 2 and 2.75
    // seconds.
    static constexpr float kFrame = 0.25f;

    HeliFly() : driver_(kFrame) {
        app().RegisterScene("Race", [this](engine::Scene& s) {
            helicopter_ = &s.CreateObject("Helicopter");
            helicopter_->GetTransform().SetPosition(GetParam().at);
            s.CreateObject("HeliFly").AddComponent<heli_fly>().Helicopter = helicopter_;
        });
    }
    engine::App& app() { return driver_.GetApp(); }
    engine::Vector3 At() const { return helicopter_->GetTransform().Position(); }
    /// Game seconds since t.
    double Since(double t) { return app().GetTime().TimeSinceStart() - t; }

    engine::HeadlessDriver driver_;
    engine::SceneObject* helicopter_ = nullptr;
};

// For values that must be exact up to float rounding; the mid-flight point is compared with a
// wider tolerance instead.
void ExpectAt(engine::Vector3 p, engine::Vector3 want) {
    EXPECT_FLOAT_EQ(p.x, want.x);
    EXPECT_FLOAT_EQ(p.y, want.y);
    EXPECT_FLOAT_EQ(p.z, want.z);
}

// Still for a second after the first frame, then a two-second ease-out flight that lands
// exactly on (0, 4, 0) and stays there.
TEST_P(HeliFly, ReachesItsPointThreeSecondsAfterItsFirstFrame) {
    const engine::Vector3 start = GetParam().at;
    const engine::Vector3 end{0.0f, 4.0f, 0.0f};
    app().LoadSceneNow("Race");
    driver_.RunFrames(1);
    const double first = app().GetTime().TimeSinceStart();
    // The last pass checks the position at exactly 1 s, where the flight has not yet moved the
    // helicopter.
    while (Since(first) < 1.0) {
        driver_.RunFrames(1);
        ExpectAt(At(), start);
    }
    while (Since(first) < 2.0) driver_.RunFrames(1);
    // Halfway through the flight's time: 1 - 2^-5 of the way.
    const float eased = 1.0f - std::exp2(-5.0f);
    // 1 - 1/32 = 0.96875, so a start height of -3 gives -3 + 7 * 0.96875 = 3.78125.
    const engine::Vector3 half = start + (end - start) * eased;
    EXPECT_NEAR(At().x, half.x, 1e-4f);
    EXPECT_NEAR(At().y, half.y, 1e-4f);
    EXPECT_NEAR(At().z, half.z, 1e-4f);
    while (Since(first) < 3.0 - kFrame) driver_.RunFrames(1);
    // Only y is compared because it differs from the target in every start; x and z are already 0
    // in the first one.
    EXPECT_NE(At().y, end.y) << "not there a frame early";
    driver_.RunFrames(1);
    ExpectAt(At(), end);
    driver_.RunFrames(20);
    ExpectAt(At(), end);
}

INSTANTIATE_TEST_SUITE_P(Starts, HeliFly,
                         ::testing::Values(HeliStart{{0.0f, 0.0f, 0.0f}},
                                           HeliStart{{12.0f, -3.0f, 150.0f}},
                                           HeliStart{{-40.0f, 30.0f, -8.0f}}),
                         redline_testing::PrintedName{});

}  // namespace
}  // namespace audio_camera
