/*
 * Checks the poses a virtual camera builds from its follow, aim and noise stages, and how long
 * those stages and the handles to them stay usable. The fixture sets up a scene with a car and a
 * camera that follows and looks at it but has no stages yet; each test adds the ones it needs. The
 * rebuild table calls UpdatePose directly and compares the result with a new camera that has built
 * only one pose.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() : driver_(0.1f) {
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
        car_ = &app().ActiveScene()->CreateObject("car");
        camObject_ = &app().ActiveScene()->CreateObject("cam");
        cam_ = &camObject_->AddComponent<VirtualCamera>();
        cam_->follow = car_;
        cam_->lookAt = car_;
    }
    App& app() { return driver_.GetApp(); }

    HeadlessDriver driver_;
    // Raw pointers into the loaded scene: the two for the camera must not be used once its object
    // is destroyed and the frame has ended.
    SceneObject* car_;
    SceneObject* camObject_;
    VirtualCamera* cam_;
};

TEST_F(VirtualCameraTest, FollowKeepsTheCameraBehindAndAboveItsTarget) {
    auto& follow = cam_->AddFollow();
    follow.cameraDistance = 6.0f;
    follow.shoulderOffset = {0.5f, 2.0f, 0.0f};
    car_->GetTransform().SetPosition({1.0f, 0.0f, 40.0f});
    driver_.RunFrames(1);
    const Vector3 p = camObject_->GetTransform().Position();
    // The car is not turned, so the offsets add up along the axes: 1 + 0.5, 0 + 2 and 40 - 6.
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 34.0f);
}

TEST_F(VirtualCameraTest, AimTurnsTheCameraTowardsItsTarget) {
    cam_->AddFollow();
    cam_->AddAim();
    car_->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    driver_.RunFrames(1);
    const Vector3 forward = camObject_->GetTransform().Forward();
    EXPECT_GT(forward.z, 0.9f) << "looks ahead along the track";
    EXPECT_LT(forward.y, 0.0f) << "and down at the car from above";
}

TEST_F(VirtualCameraTest, NoiseMovesTheViewOnlyWhileItHasAmplitude) {
    cam_->AddFollow();
    auto& noise = cam_->AddNoise();
    // With no amplitude x must stay at the car's 0, which shows that a later offset comes from the
    // noise and not from the follow.
    noise.amplitudeGain = 0.0f;
    driver_.RunFrames(3);
    const Vector3 still = camObject_->GetTransform().Position();
    EXPECT_FLOAT_EQ(still.x, 0.0f);
    noise.amplitudeGain = 5.0f;
    driver_.RunFrames(3);
    EXPECT_NE(camObject_->GetTransform().Position().x, 0.0f);
}

TEST_F(VirtualCameraTest, WithItsStagesRemovedTheCameraStaysWhereItWas) {
    cam_->AddFollow();
    cam_->AddAim();
    cam_->AddNoise();
    car_->GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    driver_.RunFrames(2);
    // Taken after the stages shaped the pose. The car then moves 200 further, which a stage still
    // at work would pass on to the camera.
    const Vector3 frozen = camObject_->GetTransform().Position();
    cam_->RemoveFollow();
    cam_->RemoveAim();
    cam_->RemoveNoise();
    EXPECT_EQ(cam_->Follow(), nullptr);
    car_->GetTransform().SetPosition({0.0f, 0.0f, 300.0f});
    driver_.RunFrames(5);
    const Vector3 after = camObject_->GetTransform().Position();
    EXPECT_FLOAT_EQ(after.z, frozen.z);
    EXPECT_FLOAT_EQ(after.x, frozen.x);
}

// The brain has the live camera build its pose a second time in a frame; whatever changed in
// between must show in that second pose exactly as in the pose of a camera that never built one.
TEST_F(VirtualCameraTest, AStageHandleResolvesToItsOwnStageOnly) {
    EXPECT_EQ(cam_->NoiseHandle().Get(), nullptr);  // no stage yet
    VirtualCamera::NoiseStage& first = cam_->AddNoise();
    const auto noise = cam_->NoiseHandle();
    const auto follow = cam_->FollowHandle();
    EXPECT_EQ(noise.Get(), &first);
    EXPECT_FALSE(follow);
    cam_->RemoveNoise();
    EXPECT_EQ(noise.Get(), nullptr);
    cam_->AddNoise();  // another stage, perhaps at the same address
    // The old handle stays empty although a noise stage exists again; only a handle taken after
    // the add finds the new one.
    EXPECT_EQ(noise.Get(), nullptr);
    EXPECT_EQ(cam_->NoiseHandle().Get(), cam_->Noise());
    VirtualCamera::FollowStage& kept = cam_->AddFollow();
    const auto followNow = cam_->FollowHandle();
    cam_->RemoveNoise();  // the other kind's changes leave it alone
    EXPECT_EQ(followNow.Get(), &kept);
}

// The race removes the stages in a handler while effects may already hold this frame's stage.
TEST_F(VirtualCameraTest, ARemovedStageIsNeverFreedUnderAPointerTakenThisFrame) {
    VirtualCamera::NoiseStage* noise = &cam_->AddNoise();
    VirtualCamera::FollowStage* follow = &cam_->AddFollow();
    noise->amplitudeGain = 2.0f;
    // Noise() is null from here on, while the old pointer stays writable for the rest of the
    // frame.
    cam_->RemoveNoise();
    cam_->RemoveFollow();
    noise->amplitudeGain = 3.0f;  // a write that comes too late lands in storage still there
    follow->cameraDistance = 1.0f;
    EXPECT_EQ(cam_->Noise(), nullptr);
    // Its amplitude is 1 and not the 2 or 3 written through the old pointer, so the new stage
    // takes over nothing from the removed one.
    VirtualCamera::NoiseStage& fresh = cam_->AddNoise();
    EXPECT_EQ(fresh.amplitudeGain, 1.0f) << "an add starts from the default settings";
    // After this frame the two old pointers must not be used.
    driver_.RunFrames(1);
}

// Effects on other objects keep handles; their camera may be destroyed and freed before them.
TEST_F(VirtualCameraTest, AHandleOutlivingItsCameraResolvesToNothing) {
    cam_->AddNoise();
    cam_->AddFollow();
    const auto noise = cam_->NoiseHandle();
    const auto follow = cam_->FollowHandle();
    app().Destroy(*camObject_);
    EXPECT_NE(noise.Get(), nullptr) << "the camera runs until the end of the frame";
    driver_.RunFrames(2);  // the camera's memory is freed at the end of the first
    // The handles have to find this out without reading the freed camera.
    EXPECT_EQ(noise.Get(), nullptr);
    EXPECT_EQ(follow.Get(), nullptr);
}

// What changes between the two builds: the moves are added to positions, while the gains replace
// the first build's 1 and 3.
struct PoseChange {
    const char* name;
    Vector3 followMove;
    Vector3 lookAtMove;
    float frequencyGain;
    float amplitudeGain;
    // 0 keeps both builds in one frame; 1 lets time move on between them.
    int framesBetween;
};

void PrintTo(const PoseChange& c, std::ostream* os) {
    *os << c.name;
}

class VirtualCameraRebuild : public VirtualCameraTest,
                             public ::testing::WithParamInterface<PoseChange> {};

TEST_P(VirtualCameraRebuild, ASecondBuildShowsWhatChangedSinceTheFirst) {
    const PoseChange& change = GetParam();
    SceneObject& sight = app().ActiveScene()->CreateObject("sight");
    sight.GetTransform().SetPosition({0.0f, 1.0f, 30.0f});
    car_->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    // Follow and aim get different targets here, so each can move without the other; the gains are
    // the only settings that differ between the cameras.
    auto setUp = [&](VirtualCamera& cam, float frequencyGain, float amplitudeGain) {
        cam.follow = car_;
        cam.lookAt = &sight;
        cam.AddFollow().shoulderOffset = {0.5f, 2.0f, 0.0f};
        cam.AddAim();
        auto& noise = cam.AddNoise();
        noise.frequencyGain = frequencyGain;
        noise.amplitudeGain = amplitudeGain;
    };
    setUp(*cam_, 1.0f, 3.0f);
    driver_.RunFrames(2);
    cam_->UpdatePose();
    car_->GetTransform().Translate(change.followMove);
    sight.GetTransform().Translate(change.lookAtMove);
    cam_->Noise()->frequencyGain = change.frequencyGain;
    cam_->Noise()->amplitudeGain = change.amplitudeGain;
    driver_.RunFrames(change.framesBetween);
    cam_->UpdatePose();

    // Made only now, with the changed gains from the start, so it holds nothing from an earlier
    // pose. To match it, the shake has to follow from the current time and gains and not from the
    // gains of past frames.
    auto& fresh = app().ActiveScene()->CreateObject("fresh").AddComponent<VirtualCamera>();
    setUp(fresh, change.frequencyGain, change.amplitudeGain);
    fresh.UpdatePose();
    const Vector3 p = cam_->Position(), q = fresh.Position();
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
    EXPECT_EQ(p.z, q.z);
    const Quaternion r = cam_->Rotation(), s = fresh.Rotation();
    EXPECT_EQ(r.x, s.x);
    EXPECT_EQ(r.y, s.y);
    EXPECT_EQ(r.z, s.z);
    EXPECT_EQ(r.w, s.w);
}

// Up to the last row, a row changes one thing only; the last checks that a plain repeat adds no
// shake or offset a second time.
INSTANTIATE_TEST_SUITE_P(
    Changes, VirtualCameraRebuild,
    ::testing::Values(PoseChange{"FollowedCarMoved", {0.0f, 0.0f, 4.0f}, {}, 1.0f, 3.0f, 0},
                      PoseChange{"SightMovedSideways", {}, {1.5f, 0.0f, 0.0f}, 1.0f, 3.0f, 0},
                      PoseChange{"SightMovedUp", {}, {0.0f, 0.75f, 0.0f}, 1.0f, 3.0f, 0},
                      PoseChange{"ShakeFaster", {}, {}, 2.5f, 3.0f, 0},
                      PoseChange{"ShakeStronger", {}, {}, 1.0f, 7.0f, 0},
                      PoseChange{"NextFrame", {}, {}, 1.0f, 3.0f, 1},
                      PoseChange{"NothingChanged", {}, {}, 1.0f, 3.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
