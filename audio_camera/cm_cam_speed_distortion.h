#pragma once

#include <span>

#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"

namespace audio_camera {

/// Stretches the race camera with the speed: the field of view and the follow stage's shoulder
/// offset z move linearly from their values at speed 0 to those at MAX_SPEED, and on past it at
/// the same slope. Switches itself off for good when the race is over. Without the follow stage
/// it found when created it leaves the offset alone but keeps setting the field of view.
class CMCamSpeedDistortion : public engine::Component {
public:
    /// The speed, in speed units, at which the max values are reached.
    static constexpr float MAX_SPEED = 200.0f;

    framework::FloatVariable* _carSpeed = nullptr;
    /// True once both cars are through.
    framework::BoolVariable* _isRaceFinished = nullptr;
    /// The camera that follows the player's car.
    engine::VirtualCamera* cam = nullptr;
    /// Vertical field of view in degrees.
    float minFOV = 0.0f;
    float maxFOV = 0.0f;
    float minZOffset = 0.0f;
    float maxZOffset = 0.0f;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnRaceFinishedValueChange(bool value);

    engine::VirtualCamera::StageHandle<engine::VirtualCamera::FollowStage>
        followSettings;  // found once, may go later
};

}  // namespace audio_camera
