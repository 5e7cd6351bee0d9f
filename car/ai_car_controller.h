#pragma once

#include <cstdint>
#include <span>

#include "car/ai_settings.h"
#include "car/drivetrain_settings.h"
#include "car/gear.h"
#include "car/list_of_ai_setups.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"

namespace engine {
class Rigidbody;
}

namespace car {

/// Drives the computer opponent. When created it takes the driver settings and drivetrain of the
/// race being played; when the countdown ends it waits a random reaction delay, then accelerates
/// and shifts up by itself, at once, at a shift point drawn anew for every gear. It moves its car
/// through the rigid body on its object and publishes nothing. When the race has no setup and the
/// scene set no stand-ins, it logs an error and disables itself.
class AICarController final : public engine::Component {
public:
    const framework::IntVariable* _currentRaceId = nullptr;
    const ListOfAISetups* _aiSetups = nullptr;
    /// Replaced from the race's setup when created; kept when the race has none.
    const AISettings* _aiSettings = nullptr;
    /// Replaced from the race's setup when created; kept when the race has none.
    const DrivetrainSettings* _drivetrain = nullptr;
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;

    /// The opponent has started.
    bool IsCarGoing() const { return isCarGoing; }
    /// It still accelerates; once false, never true again.
    bool IsSpeedIncreasing() const { return isSpeedIncreasing; }
    /// Speed in speed units.
    float CarSpeed() const { return carSpeed; }
    /// The gear RPM of the speed, held at the maximum once it stops accelerating.
    float EngineRPM() const { return engineRPM; }
    /// The engaged gear of the drivetrain, or nullptr.
    const Gear* CurrentGear() const { return currentGear; }
    /// The RPM at which it shifts out of the current gear.
    float ChangeGearRPM() const { return changeGearRPM; }
    /// The reaction delay drawn at the countdown's end, in seconds; 0 before.
    float ReactionDelay() const { return reactionDelay; }

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnLaunchCountdownCompleted();
    engine::Routine DelayStart(float delay);
    void SetCarGoing();
    void ChangeGear(int32_t gearId);
    void UpdateCarSpeed();

    engine::Rigidbody* rigidBody = nullptr;
    bool isCarGoing = false;
    bool isSpeedIncreasing = false;
    float carSpeed = 0.0f;
    float engineRPM = 0.0f;
    const Gear* currentGear = nullptr;
    float changeGearRPM = 0.0f;
    float reactionDelay = 0.0f;
};

}  // namespace car
