/*
 * Maps the engine revs to two camera noise gains each frame. Awake fills the maximum and the stage
 * handle that Update reads, and the finish flag's handler ends the updates.
 */
#include "audio_camera/cm_cam_noise_from_rpm.h"

#include <algorithm>

namespace audio_camera {

void CMCamNoiseFromRPM::Awake() {
    maxRPM = static_cast<float>(_playerCar->drivetrain->MaxEngineRPM());
    noiseSettings = cam->NoiseHandle();
}

void CMCamNoiseFromRPM::OnRaceFinishedValueChange(bool value) {
    // A change to false is ignored, so resetting the flag does not switch the component back on.
    if (value) SetEnabled(false);
}

void CMCamNoiseFromRPM::Update() {
    // The race removes the stage at the player's finish; the handle then resolves to nothing.
    engine::VirtualCamera::NoiseStage* noise = noiseSettings.Get();
    if (!noise) return;
    const float r = _engineRPM->Value();
    const float h = maxRPM * 0.5f;
    if (r < h) {
        noise->amplitudeGain = minAmplitudeGain;
        noise->frequencyGain = minFrequencyGain;
        return;
    }
    // With a maximum of 8000, h is 4000 and 6000 RPM gives t = 0.5, halfway between the gains. At
    // exactly h, t is 0, so the ramp meets the flat part without a jump.
    const float t = std::clamp((r - h) / h, 0.0f, 1.0f);
    noise->amplitudeGain = minAmplitudeGain + t * (maxAmplitudeGain - minAmplitudeGain);
    noise->frequencyGain = minFrequencyGain + t * (maxFrequencyGain - minFrequencyGain);
}

std::span<const engine::AssetField> CMCamNoiseFromRPM::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&CMCamNoiseFromRPM::_engineRPM>("_engineRPM"),
        engine::Required<&CMCamNoiseFromRPM::_playerCar>("_playerCar"),
        engine::Required<&CMCamNoiseFromRPM::_isRaceFinished>("_isRaceFinished"),
    };
    return fields;
}

std::span<const engine::Subscription> CMCamNoiseFromRPM::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&CMCamNoiseFromRPM::_isRaceFinished,
                   &CMCamNoiseFromRPM::OnRaceFinishedValueChange>(),
    };
    return subscriptions;
}

}  // namespace audio_camera
