/*
 * Checks how the two camera effects turn revs and speed into noise gains, field of view and
 * shoulder offset, and when they stop doing so. The tests load a scene with one camera and both
 * effects, write the shared variables, run a frame and read the camera back. Two tables trace the
 * curves; the other tests cover stages that are removed or come late, and the switch-off at the
 * race's end. Load has to precede Drive and any use of cam_, noise_ or stretch_, which are set
 * while the scene is built.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "audio_camera/cm_cam_noise_from_rpm.h"
#include "audio_camera/cm_cam_speed_distortion.h"
#include "car/drivetrain_settings.h"
#include "car/player_car.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"

namespace audio_camera {
namespace {

// The behind-car camera with its stages and both effects on it, on a drivetrain of 8000 RPM:
// gains 0.5..2.5 (amplitude) and 1..3 (frequency), field of view 60..80, shoulder z -1..1.
class CameraEffectsTest : public ::testing::Test {
protected:
    // Drive runs a single frame of this length and the tests then expect the full values, so the
    // effects may not ease towards them over time.
    CameraEffectsTest() : driver_(0.25f) {
        drivetrain_.maxEngineRPM = 8000;
        app().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
    }
    engine::App& app() { return driver_.GetApp(); }

    /// Loads the race; without stages the camera has none when the effects are created.
    void Load(bool withStages = true) {
        // Stored before the load, because Build runs during it and reads the flag.
        withStages_ = withStages;
        app().LoadSceneNow("Race");
    }
    /// Writes the revs and the speed and runs a frame.
    void Drive(float rpm, float speed) {
        rpm_.SetValue(rpm);
        speed_.SetValue(speed);
        driver_.RunFrames(1);
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& camObject = s.CreateObject("CM_Cam_BehindCar");
        cam_ = &camObject.AddComponent<engine::VirtualCamera>();
        if (withStages_) {
            cam_->AddNoise();
            cam_->AddFollow();
        }
        engine::SceneObject& effects = s.CreateObject("CameraEffects");
        noise_ = &effects.AddComponent<CMCamNoiseFromRPM>();
        noise_->_engineRPM = &rpm_;
        playerCar_.drivetrain = &drivetrain_;
        noise_->_playerCar = &playerCar_;
        noise_->_isRaceFinished = &finished_;
        noise_->cam = cam_;
        noise_->minAmplitudeGain = 0.5f;
        noise_->maxAmplitudeGain = 2.5f;
        noise_->minFrequencyGain = 1.0f;
        noise_->maxFrequencyGain = 3.0f;
        stretch_ = &effects.AddComponent<CMCamSpeedDistortion>();
        stretch_->_carSpeed = &speed_;
        stretch_->_isRaceFinished = &finished_;
        stretch_->cam = cam_;
        stretch_->minFOV = 60.0f;
        stretch_->maxFOV = 80.0f;
        stretch_->minZOffset = -1.0f;
        stretch_->maxZOffset = 1.0f;
    }

    // The variables and car data stand before driver_, so they are destroyed after the app whose
    // components point at them.
    framework::FloatVariable rpm_;
    framework::FloatVariable speed_;
    framework::BoolVariable finished_;
    car::DrivetrainSettings drivetrain_;
    car::PlayerCar playerCar_;
    engine::HeadlessDriver driver_;
    bool withStages_ = true;
    engine::VirtualCamera* cam_ = nullptr;
    CMCamNoiseFromRPM* noise_ = nullptr;
    CMCamSpeedDistortion* stretch_ = nullptr;
};

// Up to half the maximum revs the gains are the minimums; from there t runs from 0 at 4000 RPM to
// 1 at 8000 and is held at 1. At 5000 RPM t is 0.25, which gives an amplitude of 0.5 + 0.25 * 2 =
// 1 and a frequency of 1 + 0.25 * 2 = 1.5.
struct GainCase {
    float rpm;
    float amplitude;
    float frequency;
};

void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.rpm << " RPM";
}

class NoiseGains : public CameraEffectsTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(NoiseGains, StayAtTheMinimumBelowHalfAndRiseToTheMaximumAtTheTop) {
    Load();
    Drive(GetParam().rpm, 0.0f);
    EXPECT_FLOAT_EQ(cam_->Noise()->amplitudeGain, GetParam().amplitude);
    EXPECT_FLOAT_EQ(cam_->Noise()->frequencyGain, GetParam().frequency);
}

// 3999 and 4000 lie on either side of the lower bend; 8400 and 20000 lie past the top, where a
// gain without a clamp would go on rising.
INSTANTIATE_TEST_SUITE_P(
    Table, NoiseGains,
    ::testing::Values(GainCase{0.0f, 0.5f, 1.0f}, GainCase{3999.0f, 0.5f, 1.0f},
                      GainCase{4000.0f, 0.5f, 1.0f},  // exactly half: t = 0
                      GainCase{5000.0f, 1.0f, 1.5f}, GainCase{6000.0f, 1.5f, 2.0f},  // 3/4: halfway
                      GainCase{8000.0f, 2.5f, 3.0f}, GainCase{8400.0f, 2.5f, 3.0f},
                      GainCase{20000.0f, 2.5f, 3.0f}));

// Here t is the speed divided by 200. At 50 it is 0.25, so the field of view is 60 + 0.25 * 20 =
// 65 and the shoulder z is -1 + 0.25 * 2 = -0.5.
struct StretchCase {
    float speed;
    float fieldOfView;
    float shoulderZ;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << "speed " << c.speed;
}

class SpeedStretch : public CameraEffectsTest, public ::testing::WithParamInterface<StretchCase> {};

// Linear in the speed and not clamped: past 200 both go on at the same slope.
TEST_P(SpeedStretch, WidensTheViewAndMovesTheShoulderWithTheSpeed) {
    Load();
    Drive(0.0f, GetParam().speed);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, GetParam().fieldOfView);
    EXPECT_FLOAT_EQ(cam_->Follow()->shoulderOffset.z, GetParam().shoulderZ);
    // Build sets no y, so 2 is what the stage started with; an effect that replaced the whole
    // offset would lose it.
    EXPECT_FLOAT_EQ(cam_->Follow()->shoulderOffset.y, 2.0f) << "only z moves";
}

// Only the case of 300 tells this line from a clamped one, which would stop at 80 and 1.
INSTANTIATE_TEST_SUITE_P(Table, SpeedStretch,
                         ::testing::Values(StretchCase{0.0f, 60.0f, -1.0f},
                                           StretchCase{50.0f, 65.0f, -0.5f},
                                           StretchCase{100.0f, 70.0f, 0.0f},
                                           StretchCase{200.0f, 80.0f, 1.0f},
                                           StretchCase{300.0f, 90.0f, 2.0f}));

// The race removes the stages at the player's finish; the effects run on until both are through.
TEST_F(CameraEffectsTest, WithoutItsStagesTheCameraKeepsOnlyTheFieldOfViewWrites) {
    Load();
    Drive(6000.0f, 100.0f);
    // The effects have already written to these stages in the drive above, so the later drives
    // show that they cope with a stage vanishing between frames.
    cam_->RemoveNoise();
    cam_->RemoveFollow();
    cam_->RemoveAim();
    Drive(8000.0f, 200.0f);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 80.0f);
    Drive(8000.0f, 300.0f);
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 90.0f);
    EXPECT_TRUE(noise_->Enabled());
    EXPECT_TRUE(stretch_->Enabled());
}

TEST_F(CameraEffectsTest, StagesAddedAfterTheEffectsWereCreatedAreLeftAlone) {
    Load(false);
    auto& noise = cam_->AddNoise();
    auto& follow = cam_->AddFollow();
    Drive(8000.0f, 200.0f);
    // These are a new stage's own values. Effects that had picked up the late stages would have
    // written 2.5, 3 and 1 for this input.
    EXPECT_EQ(noise.amplitudeGain, 1.0f);
    EXPECT_EQ(noise.frequencyGain, 1.0f);
    EXPECT_EQ(follow.shoulderOffset.z, 0.0f);
    // The field of view belongs to the camera and not to a stage, so it still follows the speed.
    EXPECT_FLOAT_EQ(cam_->fieldOfView, 80.0f);
}

TEST_F(CameraEffectsTest, TheRaceEndSwitchesBothOffForGood) {
    Load();
    finished_.SetValue(false);
    Drive(6000.0f, 100.0f);
    EXPECT_TRUE(noise_->Enabled());
    EXPECT_TRUE(stretch_->Enabled());

    finished_.SetValue(true);
    // No frame has run since the write, so the effects have to react to the variable's change
    // itself and not in their next Update.
    EXPECT_FALSE(noise_->Enabled());
    EXPECT_FALSE(stretch_->Enabled());
    // Neither a return to false nor a second finish brings the effects back. The values checked
    // are those of 6000 RPM and speed 100; an effect still running would write 2.5, 90 and 2 for
    // the drives in this loop.
    for (bool value : {false, true, false}) {
        finished_.SetValue(value);
        Drive(8000.0f, 300.0f);
        EXPECT_FALSE(noise_->Enabled());
        EXPECT_FALSE(stretch_->Enabled());
        EXPECT_FLOAT_EQ(cam_->Noise()->amplitudeGain, 1.5f) << "the last gains stay";
        EXPECT_FLOAT_EQ(cam_->fieldOfView, 70.0f);
        EXPECT_FLOAT_EQ(cam_->Follow()->shoulderOffset.z, 0.0f);
    }
}

}  // namespace
}  // namespace audio_camera
