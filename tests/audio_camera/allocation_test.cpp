/*
 * Checks that 120 race frames with the sounds, camera effects and helicopter in the scene make no
 * allocation once everything is warm. The fixture adds the camera side to the sound tests' race
 * scene. The test first raises both events and lets their effects run out, then notes the
 * allocation count, feeds new revs and speeds through the shared variables while raising the
 * events again, and compares the counts.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "audio_camera/cm_cam_noise_from_rpm.h"
#include "audio_camera/cm_cam_speed_distortion.h"
#include "audio_camera/heli_fly.h"
#include "bench/alloc_counter.h"
#include "engine/camera/camera_brain.h"
#include "framework/bool_variable.h"
#include "sound_scene.h"

namespace audio_camera::testing {
namespace {

/// The camera effects' shared assets; a base, so that they outlive the app.
struct CameraAssets {
    // Bases are destroyed in reverse order, so RaceAllocation has to list CameraAssets before
    // SoundScene.
    framework::FloatVariable speed_;
    framework::BoolVariable finished_;
};

// The race scene of the sound tests plus the camera, its effects and the helicopter.
class RaceAllocation : protected CameraAssets, public SoundScene {
protected:
    RaceAllocation() {
        app().RegisterScene("Race", [this](engine::Scene& s) {
            // Comes first because BuildCameras looks up PlayerCar and does not create it.
            BuildRace(s);
            BuildCameras(s);
        });
    }

    void BuildCameras(engine::Scene& s) {
        engine::SceneObject& camObject = s.CreateObject("CM_Cam_BehindCar");
        auto& cam = camObject.AddComponent<engine::VirtualCamera>();
        // The stages are added before the effects, which leave alone a stage that arrives after
        // their creation.
        cam.AddNoise();
        cam.AddFollow();
        cam.follow = s.Find("PlayerCar");
        s.CreateObject("MainCamera").AddComponent<engine::CameraBrain>();
        engine::SceneObject& effects = s.CreateObject("CameraEffects");
        auto& noise = effects.AddComponent<CMCamNoiseFromRPM>();
        noise._engineRPM = &rpm_;
        playerCar_.drivetrain = &drivetrain_;
        noise._playerCar = &playerCar_;
        noise._isRaceFinished = &finished_;
        noise.cam = &cam;
        auto& stretch = effects.AddComponent<CMCamSpeedDistortion>();
        stretch._carSpeed = &speed_;
        stretch._isRaceFinished = &finished_;
        stretch.cam = &cam;
        engine::SceneObject& heli = s.CreateObject("Helicopter");
        s.CreateObject("HeliFly").AddComponent<heli_fly>().Helicopter = &heli;
    }
};

TEST_F(RaceAllocation, RunningFramesAndFadingAllocateNothingOnceWarm) {
    LoadMenuThenRace();
    finished_.SetValue(false);
    countdownStart_.Raise();
    playerFinished_.Raise();
    driver_.RunFor(4.0);  // the fades are over and the helicopter has landed

    const uint64_t allocations = bench::AllocationCount();
    for (int frame = 0; frame < 120; ++frame) {
        // Over the loop the revs climb from 0 to 8330 and the speed from 0 to 238, so the effects
        // get new input from frame to frame.
        rpm_.SetValue(static_cast<float>(frame * 70));
        speed_.SetValue(static_cast<float>(frame * 2));
        // Both raises fall inside the counted stretch, so starting a fade is measured as well as
        // running one.
        if (frame == 10) countdownStart_.Raise();
        if (frame == 60) playerFinished_.Raise();
        driver_.RunFrames(1);
    }
    EXPECT_EQ(bench::AllocationCount() - allocations, 0u);
}

}  // namespace
}  // namespace audio_camera::testing
