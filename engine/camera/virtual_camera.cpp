#include "engine/camera/virtual_camera.h"

#include <cmath>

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
    return static_cast<float>(0.6 * std::sin(t * 7.3 + phase) + 0.4 * std::sin(t * 13.1 + 2.0 * phase));
}

}  // namespace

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

void VirtualCamera::UpdatePose() {
    if (follow_ && follow) {
        const Transform& target = follow->GetTransform();
        basePosition_ = target.Position() + follow_->shoulderOffset -
                        target.Forward() * follow_->cameraDistance;
    }
    if (aim_ && lookAt) rotation_ = LookRotation(lookAt->GetTransform().Position() - basePosition_);
    position_ = basePosition_;
    if (noise_) {
        const double t = GetTime().TimeSinceStart() * noise_->frequencyGain;
        const float a = 0.05f * noise_->amplitudeGain;
        position_ += Vector3{Wobble(t, 0.0f) * a, Wobble(t, 1.7f) * a, 0.0f};
    }
    GetTransform().SetPosition(position_);
    GetTransform().SetRotation(rotation_);
}

}  // namespace engine
