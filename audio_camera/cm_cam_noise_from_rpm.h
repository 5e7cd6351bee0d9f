#pragma once

#include <span>

#include "car/player_car.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"

namespace audio_camera {

/// Shakes the race camera with the revs: the noise gains sit at their minimum below half the
/// maximum RPM and rise linearly to their maximum at the maximum RPM. Switches itself off for
/// good when the race is over. Without the noise stage it found when created it writes nothing.
class CMCamNoiseFromRPM : public engine::Component {
public:
    framework::FloatVariable* _engineRPM = nullptr;
    /// The player's car, for its drivetrain's maximum RPM, taken when the component wakes.
    const car::PlayerCar* _playerCar = nullptr;
    /// True once both cars are through.
    framework::BoolVariable* _isRaceFinished = nullptr;
    /// The camera that follows the player's car.
    engine::VirtualCamera* cam = nullptr;
    float minAmplitudeGain = 0.0f;
    float maxAmplitudeGain = 0.0f;
    float minFrequencyGain = 0.0f;
    float maxFrequencyGain = 0.0f;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnRaceFinishedValueChange(bool value);

    engine::VirtualCamera::StageHandle<engine::VirtualCamera::NoiseStage>
        noiseSettings;  // found once, may go later
    float maxRPM = 0.0f;
};

}  // namespace audio_camera
