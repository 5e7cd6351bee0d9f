/*
 * Turns the car's speed into two camera settings each frame, both by the same linear ratio. Awake
 * must take the stage handle before Update resolves it.
 */
#include "audio_camera/cm_cam_speed_distortion.h"

namespace audio_camera {

void CMCamSpeedDistortion::Awake() {
    followSettings = cam->FollowHandle();
}

void CMCamSpeedDistortion::OnRaceFinishedValueChange(bool value) {
    if (value) SetEnabled(false);
}

void CMCamSpeedDistortion::Update() {
    const float s = _carSpeed->Value();
    // Not clamped: speed 50 lands a quarter of the way from minFOV to maxFOV, and speed 250 lands
    // at 1.25 times that span.
    cam->fieldOfView = minFOV + (maxFOV - minFOV) * (s / MAX_SPEED);
    // The race removes the stage at the player's finish; the handle then resolves to nothing.
    engine::VirtualCamera::FollowStage* follow = followSettings.Get();
    if (!follow) return;
    // Only z is written, so the offset's x and y keep their values.
    follow->shoulderOffset.z = minZOffset + (maxZOffset - minZOffset) * (s / MAX_SPEED);
}

std::span<const engine::AssetField> CMCamSpeedDistortion::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&CMCamSpeedDistortion::_carSpeed>("_carSpeed"),
        engine::Required<&CMCamSpeedDistortion::_isRaceFinished>("_isRaceFinished"),
    };
    return fields;
}

std::span<const engine::Subscription> CMCamSpeedDistortion::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&CMCamSpeedDistortion::_isRaceFinished,
                   &CMCamSpeedDistortion::OnRaceFinishedValueChange>(),
    };
    return subscriptions;
}

}  // namespace audio_camera
