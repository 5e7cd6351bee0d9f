/*
 * Runs an opponent car from the countdown event to its top speed. Awake settles which settings
 * apply, the event starts the car at once or through a delayed routine, and Update then adds to
 * the speed, works out the RPM from that speed and shifts. Update does nothing until SetCarGoing
 * has set isCarGoing and engaged a gear.
 */
#include "car/ai_car_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/vector3.h"
#include "engine/physics/rigidbody.h"

namespace car {

void AICarController::Awake() {
    rigidBody = Object().GetComponent<engine::Rigidbody>();
    // A setup replaces both pointers together, even with null ones, so the check below looks at
    // the result and not at whether a setup was found.
    if (const AISetup* setup = _aiSetups->GetSetup(_currentRaceId->Value())) {
        _aiSettings = setup->aiSettings;
        _drivetrain = setup->drivertrainSettings;
    }
    if (_aiSettings && _drivetrain) return;
    // Nothing to drive with: kept out of the race rather than followed into a null setup.
    std::string line = Describe();
    line.append(": no AI setup for race ")
        .append(std::to_string(_currentRaceId->Value()))
        .append(
            " and no driver settings or drivetrain set in the scene; the component is disabled");
    engine::Log::Error(line);
    SetEnabled(false);
}

void AICarController::OnLaunchCountdownCompleted() {
    const float delay = _aiSettings->GetStartReactionDelay(GetRandom());
    reactionDelay = delay;
    // A draw of 0 or less starts the car inside the event call.
    if (delay > 0.0f) {
        StartRoutine(DelayStart(delay));
    } else {
        SetCarGoing();
    }
}

engine::Routine AICarController::DelayStart(float delay) {
    co_await engine::WaitForSeconds{delay};
    SetCarGoing();
}

void AICarController::SetCarGoing() {
    // If the drivetrain has no gear 1, currentGear stays null and Update keeps returning, although
    // isCarGoing is true.
    ChangeGear(1);
    isCarGoing = true;
    isSpeedIncreasing = true;
}

void AICarController::ChangeGear(int32_t gearId) {
    currentGear = _drivetrain->GetGear(gearId);
    // Without that gear nothing is drawn, and the per-frame step stays idle.
    if (!currentGear) return;
    // A draw of 95 with an upper bound of 7000 RPM gives 95 / 100 * 7000 = 6650.
    changeGearRPM = _aiSettings->GetPerfectGearChance(GetRandom()) / 100.0f *
                    currentGear->gearPerfectChangeRange.y;
}

void AICarController::Update() {
    if (!isCarGoing || !currentGear) return;
    if (isSpeedIncreasing) {
        carSpeed = carSpeed + currentGear->acceleration * GetTime().DeltaTime();
        UpdateCarSpeed();
    }
    engineRPM = _drivetrain->GearRPM(*currentGear, carSpeed);
    // At most one shift per frame: the new gear's RPM is first worked out in the next Update.
    if (engineRPM >= changeGearRPM && _drivetrain->IsNextGearAvailable(*currentGear)) {
        // The id is authored data: step it without signed overflow.
        ChangeGear(static_cast<int32_t>(static_cast<uint32_t>(currentGear->gearId) + 1u));
    }
    // Judged on the RPM of the gear the frame began in, even if it has just shifted.
    const auto maxRPM = static_cast<float>(_drivetrain->maxEngineRPM);
    // Only the RPM is cut back; carSpeed keeps the value that went over, and the body its last
    // velocity.
    if (engineRPM > maxRPM) {
        isSpeedIncreasing = false;
        engineRPM = maxRPM;
    }
}

void AICarController::UpdateCarSpeed() {
    // Speed 100 moves the body at 50 along the forward axis, the same factor CarController uses,
    // so equal speeds cover equal ground.
    if (rigidBody) rigidBody->SetVelocity(engine::Vector3::Forward() * carSpeed * 0.5f);
}

std::span<const engine::AssetField> AICarController::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&AICarController::_currentRaceId>("_currentRaceId"),
        engine::Required<&AICarController::_aiSetups>("_aiSetups", "setups"),
        engine::Required<&AICarController::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
    };
    return fields;
}

std::span<const engine::Subscription> AICarController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&AICarController::_onLaunchCountdownCompleted,
                   &AICarController::OnLaunchCountdownCompleted>(),
    };
    return subscriptions;
}

}  // namespace car
