/*
 * Runs the player's launch from Update in two phases, split by carHasStarted. While the countdown
 * runs, the throttle flag set by the button events pushes RPM up or down. The countdown event then
 * calls EndOfCounting, which judges the revs and sets one outcome flag. From there PullAway raises
 * the shared speed and lets RPM decay along that outcome's branch, until HandOver passes both
 * values to the EngineController. Awake has to run first, as the other steps read the drivetrain
 * it stores.
 */
#include "car/car_start_sequence.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/time.h"

namespace car {

void CarStartSequence::Awake() {
    drivetrain = _playerCar->drivetrain;
}

void CarStartSequence::Update() {
    if (carHasStarted) {
        // The pull-away needs a gear in the slot; without one it waits.
        if (const Gear* gear = currentGear->gear) PullAway(*gear);
    } else if (_isLaunchCountingDown->Value()) {
        ThrottlingCar();
    }
    // Also in the frame of the hand-over.
    _engineRPM->SetValue(RPM);
}

void CarStartSequence::ThrottlingCar() {
    const float dt = GetTime().DeltaTime();
    if (isThrottleButtonPressed)
        RPM = RPM + drivetrain->NeutralRPMIncreaseRate() * dt;
    else
        RPM = RPM - drivetrain->NeutralRPMDecreaseRate() * dt;
    // Holding the throttle rests at the maximum and releasing it rests at 0, so the judged revs
    // are never negative.
    RPM = std::clamp(RPM, 0.0f, MaxRPM());
}

void CarStartSequence::EndOfCounting() {
    carHasStarted = true;
    currentGear->gear = drivetrain->GetGear(1);
    // Raised after the slot is filled, so that a listener reading currentGear finds the new gear.
    _onGearChanged->Raise();
    const engine::Vector2 window = drivetrain->PerfectStartRPMRate();
    // Without a first gear the car never pulls away, so its acceleration does not matter.
    const float a1 = currentGear->gear ? currentGear->gear->acceleration : 0.0f;
    // Kept apart because RPM goes on changing during the pull-away, while Launch() still judges by
    // this value.
    launchRPM = RPM;
    if (window.x <= RPM && RPM <= window.y) {
        perfectStart = true;
    } else if (RPM < window.x) {
        tooSlowStart = true;
        // The further below the window, the weaker the start: 3000 RPM against a lower bound of
        // 4000 gives 0.75 of a1. RPM is at least 0 and below window.x here, so the divisor is
        // above zero.
        currentAcceleration = a1 * (RPM / window.x);
    } else {
        tooMuchRPMStart = true;
        currentAcceleration = a1 * 0.75f;
    }
}

void CarStartSequence::PullAway(const Gear& gear) {
    const float dt = GetTime().DeltaTime();
    const float a1 = gear.acceleration;
    const float dec = drivetrain->NeutralRPMDecreaseRate();
    if (perfectStart) {
        _carSpeed->SetValue(_carSpeed->Value() + a1 * 1.5f * dt);
        RPM = RPM + dec * -0.35f * dt;
        RPM = std::clamp(RPM, 0.0f, MaxRPM());
        // RPM sinks while the gear's RPM climbs with the speed. Handing over where they meet
        // spares the needle a jump when the EngineController starts deriving RPM from the speed.
        if (drivetrain->GearRPM(gear, _carSpeed->Value()) >= RPM) HandOver();
    } else if (tooSlowStart) {
        // The acceleration itself grows by a1 per second: a start at 0.75 of a1 reaches a1, and so
        // the hand-over, after a quarter of a second.
        currentAcceleration = currentAcceleration + a1 * dt;
        _carSpeed->SetValue(_carSpeed->Value() + currentAcceleration * dt);
        // The larger value wins, so the decay cannot pull the needle below what the speed demands
        // in this gear.
        RPM = std::max(drivetrain->GearRPM(gear, _carSpeed->Value()), RPM + dec * -0.35f * dt);
        if (currentAcceleration >= a1) HandOver();
    } else if (tooMuchRPMStart) {
        _carSpeed->SetValue(_carSpeed->Value() + currentAcceleration * dt);
        RPM = RPM + dec * -0.2f * dt;
        if (drivetrain->GearRPM(gear, _carSpeed->Value()) >= RPM) HandOver();
    }
}

void CarStartSequence::HandOver() {
    engineController->ControlCar(_carSpeed->Value(), RPM);
    // Deferred to the end of the frame; the removal unsubscribes the handlers.
    GetApp().Destroy(*this);
}

std::span<const engine::AssetField> CarStartSequence::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&CarStartSequence::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
        engine::Required<&CarStartSequence::_onThrottleButtonPressed>("_onThrottleButtonPressed"),
        engine::Required<&CarStartSequence::_onThrottleButtonReleased>("_onThrottleButtonReleased"),
        engine::Required<&CarStartSequence::_onGearChanged>("_onGearChanged"),
        engine::Required<&CarStartSequence::_carSpeed>("_carSpeed"),
        engine::Required<&CarStartSequence::_engineRPM>("_engineRPM"),
        engine::Required<&CarStartSequence::_isLaunchCountingDown>("_isLaunchCountingDown"),
        engine::Required<&CarStartSequence::currentGear>("currentGear", "_currentGear"),
        engine::Required<&CarStartSequence::_playerCar>("_playerCar"),
    };
    return fields;
}

std::span<const engine::Subscription> CarStartSequence::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&CarStartSequence::_onLaunchCountdownCompleted,
                   &CarStartSequence::EndOfCounting>(),
        engine::On<&CarStartSequence::_onThrottleButtonPressed,
                   &CarStartSequence::OnThrottleButtonPressed>(),
        engine::On<&CarStartSequence::_onThrottleButtonReleased,
                   &CarStartSequence::OnThrottleButtonReleased>(),
    };
    return subscriptions;
}

}  // namespace car
