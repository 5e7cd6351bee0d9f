#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

class SceneObject;

/// A virtual camera: a pose for the real camera, built each frame by optional stages. With no
/// stage left the pose stays where it was. While enabled it is one of the app's VirtualCameras,
/// of which a CameraBrain lets the highest-priority one (among equals, the one enabled last)
/// drive the view.
class VirtualCamera : public Component {
public:
    /// Shakes the pose; both gains scale a fixed smooth noise profile.
    struct NoiseStage {
        float amplitudeGain = 1.0f;
        float frequencyGain = 1.0f;
    };
    /// Keeps the camera behind and above its follow target.
    struct FollowStage {
        float cameraDistance = 6.0f;
        Vector3 shoulderOffset{0.0f, 2.0f, 0.0f};
    };
    /// Turns the camera towards its look-at target.
    struct AimStage {};

    int priority = 10;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    SceneObject* follow = nullptr;
    SceneObject* lookAt = nullptr;

    NoiseStage* Noise() { return noise_.get(); }
    FollowStage* Follow() { return follow_.get(); }
    AimStage* Aim() { return aim_.get(); }
    NoiseStage& AddNoise() { return *(noise_ = std::make_unique<NoiseStage>()); }
    FollowStage& AddFollow() { return *(follow_ = std::make_unique<FollowStage>()); }
    AimStage& AddAim() { return *(aim_ = std::make_unique<AimStage>()); }
    /// The shake's last offset stays in the pose, so removing it does not make the view jump.
    void RemoveNoise() {
        noise_.reset();
        basePosition_ = position_;
    }
    void RemoveFollow() { follow_.reset(); }
    void RemoveAim() { aim_.reset(); }

    /// The pose of the last update, noise included.
    Vector3 Position() const { return position_; }
    Quaternion Rotation() const { return rotation_; }

    /// Builds the pose from the stages; the engine calls it every frame after the updates.
    void UpdatePose();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { UpdatePose(); }

private:
    std::unique_ptr<NoiseStage> noise_;
    std::unique_ptr<FollowStage> follow_;
    std::unique_ptr<AimStage> aim_;
    Vector3 position_;
    Quaternion rotation_;
    Vector3 basePosition_;  // the pose without noise
    // The brain has the live camera build its pose a second time in a frame; both steps below
    // are pure functions, so a result is reused while its input has the very same bits.
    bool aimKnown_ = false;
    Vector3 aimDirection_;
    Quaternion aimRotation_;
    bool wobbleKnown_ = false;
    double wobbleTime_ = 0.0;
    float wobbleX_ = 0.0f;
    float wobbleY_ = 0.0f;
};

}  // namespace engine
