#include "engine/camera/virtual_camera.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/camera/virtual_cameras.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Rotation whose +z points along direction, with +y as near to up as it can be.
Quaternion LookRotation(Vector3 direction) {
    const float len = direction.Magnitude();
    if (len == 0.0f) return Quaternion::Identity();
    const Vector3 d = direction / len;
    const float yaw = std::atan2(d.x, d.z) * (180.0f / 3.14159265f);
    const float pitch = -std::asin(d.y) * (180.0f / 3.14159265f);
    return Quaternion::Euler(pitch, yaw, 0.0f);
}

// A smooth, repeatable wobble in -1..1 made of incommensurate sines.
float Wobble(double t, float phase) {
    return static_cast<float>(0.6 * std::sin(t * 7.3 + phase) +
                              0.4 * std::sin(t * 13.1 + 2.0 * phase));
}

bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

}  // namespace

VirtualCamera::~VirtualCamera() {
    // Handles kept elsewhere may outlive the camera; they must find every stage gone.
    stages_->noise.Remove();
    stages_->follow.Remove();
    stages_->aim.Remove();
}

void VirtualCamera::Awake() {
    basePosition_ = position_ = GetTransform().Position();
    rotation_ = GetTransform().Rotation();
}

void VirtualCamera::OnEnable() {
    GetApp().Service<VirtualCameras>().Add(*this);
}

void VirtualCamera::OnDisable() {
    GetApp().Service<VirtualCameras>().Remove(*this);
}

void VirtualCamera::LateUpdate() {
    // No one looks through the cameras of an app that is not shown: they need no pose.
    if (!GetApp().Shown()) return Component::LateUpdate();
    UpdatePose();
}

void VirtualCamera::UpdatePose() {
    const FollowStage* followStage = Follow();
    if (followStage && follow) {
        const Transform& target = follow->GetTransform();
        basePosition_ = target.Position() + followStage->shoulderOffset -
                        target.Forward() * followStage->cameraDistance;
    }
    if (Aim() && lookAt) {
        const Vector3 direction = lookAt->GetTransform().Position() - basePosition_;
        if (!aimKnown_ || !SameBits(direction, aimDirection_)) {
            aimDirection_ = direction;
            aimRotation_ = LookRotation(direction);
            aimKnown_ = true;
        }
        rotation_ = aimRotation_;
    }
    position_ = basePosition_;
    if (const NoiseStage* noise = Noise()) {
        const double t = GetTime().TimeSinceStart() * noise->frequencyGain;
        if (!wobbleKnown_ || std::bit_cast<uint64_t>(t) != std::bit_cast<uint64_t>(wobbleTime_)) {
            wobbleTime_ = t;
            wobbleX_ = Wobble(t, 0.0f);
            wobbleY_ = Wobble(t, 1.7f);
            wobbleKnown_ = true;
        }
        const float a = 0.05f * noise->amplitudeGain;
        position_ += Vector3{wobbleX_ * a, wobbleY_ * a, 0.0f};
    }
    GetTransform().SetPosition(position_);
    GetTransform().SetRotation(rotation_);
}

}  // namespace engine
