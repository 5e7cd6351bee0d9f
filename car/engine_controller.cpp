#include "car/engine_controller.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace car {

void EngineController::Awake() {
    drivetrain = _playerCar->drivetrain;
    RPM_revLimiterSmoothingRatePerSecond = MaxRPM() * 0.9f;
    SetCurrentGear(nullptr);
    _carSpeed->SetValue(0.0f);
}

void EngineController::ControlCar(float speed, float rpm) {
    _carSpeed->SetValue(speed);
    RPM = rpm;
    isEngineRunning = true;
    isIncreasingSpeed = true;
    SetCurrentGear(drivetrain->GetGear(1));
}

void EngineController::Update() {
    if (!isEngineRunning) return;
    const float dt = GetTime().DeltaTime();
    if (CurrentGear() && isIncreasingSpeed)
        _carSpeed->SetValue(_carSpeed->Value() + CurrentGear()->acceleration * dt);
    // Checked again: a listener of the speed may have started an engagement.
    if (CurrentGear() && isIncreasingSpeed)
        SetRPM(drivetrain->GearRPM(*CurrentGear(), _carSpeed->Value()));
    _engineRPM->SetValue(RPM);
}

void EngineController::SetRPM(float newRPM) {
    if (newRPM >= MaxRPM()) {
        isIncreasingSpeed = false;
        StartRoutine(RevLimiter());
    } else if (RPM < newRPM) {
        RPM = newRPM;
    } else if (RPM > newRPM) {
        // Not stopped at newRPM: an overshoot is lifted back by the next frame's rise.
        RPM = RPM - RPM_smoothTransmissionRatePerSecond * GetTime().DeltaTime();
    }
}

bool EngineController::TooLowRPMLock() const {
    return RPM <= 0.5f * MaxRPM();
}

float EngineController::GetRandomRevLimiterValue() {
    return GetRandom().Range(0.01f, 0.05f) * MaxRPM();
}

void EngineController::OnUpshiftButtonPressed() {
    // Until the launch hands the car over it is the only writer of the speed and the revs: an
    // early tap must not start a second integrator or show a gear that is not engaged.
    if (!isEngineRunning) return;
    const Gear* gear = CurrentGear();
    if (!gear) return;  // an engagement is under way
    if (!drivetrain->IsNextGearAvailable(*gear)) return;
    if (TooLowRPMLock()) return;
    lastUpshift = {gear, RPM, IsOnRevLimiter()};
    ++upshiftCount;
    engagingGear = drivetrain->GetNextGear(*gear);
    SetCurrentGear(nullptr);
    isIncreasingSpeed = false;
    StartRoutine(EngageGear(drivetrain->GearChangeTimeRange().x));
}

engine::Routine EngineController::EngageGear(float timeToChangeGear) {
    float remaining = timeToChangeGear;
    _engineBackfire->Raise();
    while (remaining > 0.0f) {
        const float dt = GetTime().DeltaTime();
        RPM = RPM - RPM_maxDropRatePerSecond * dt;
        const float v = _carSpeed->Value();
        _carSpeed->SetValue(v + dt * (std::sqrt(v) * -0.5f));
        remaining = remaining - dt;
        co_await engine::NextFrame{};
    }
    SetCurrentGear(engagingGear);
    _onGearChanged->Raise();
    engagingGear = nullptr;
    isIncreasingSpeed = true;
}

engine::Routine EngineController::RevLimiter() {
    const float r = RPM_revLimiterSmoothingRatePerSecond;
    float target = RPM - GetRandomRevLimiterValue();
    // The bounce gives way to an engagement at its next step.
    while (!engagingGear) {
        const float dt = GetTime().DeltaTime();
        if (RPM > target) {
            RPM = RPM - r * dt;
            if (RPM <= target) target = MaxRPM();
        } else if (RPM < target) {
            RPM = RPM + r * dt;
            if (RPM >= target) target = RPM - GetRandomRevLimiterValue();
        }
        co_await engine::NextFrame{};
    }
}

std::span<const engine::AssetField> EngineController::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&EngineController::_playerCar>("_playerCar"),
        engine::Required<&EngineController::_currentGear>("_currentGear"),
        engine::Required<&EngineController::_carSpeed>("_carSpeed"),
        engine::Required<&EngineController::_engineRPM>("_engineRPM"),
        engine::Required<&EngineController::_onGearChanged>("_onGearChanged"),
        engine::Required<&EngineController::_onUpshift>("_onUpshift"),
        engine::Required<&EngineController::_engineBackfire>("_engineBackfire"),
    };
    return fields;
}

std::span<const engine::Subscription> EngineController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&EngineController::_onUpshift, &EngineController::OnUpshiftButtonPressed>(),
    };
    return subscriptions;
}

}  // namespace car
