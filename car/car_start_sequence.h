#pragma once

#include <optional>
#include <span>

#include "car/drive_judgement.h"
#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "car/gear.h"
#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace car {

/// The player car's launch: revs the engine in neutral by the throttle during the countdown,
/// judges the revs against the perfect-start window when it ends, drives the outcome's short
/// pull-away in first gear, then hands the car to the EngineController and removes itself.
/// Publishes its RPM every frame until then.
class CarStartSequence final : public engine::Component {
public:
    /// The countdown reached zero.
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    framework::GameEvent* _onThrottleButtonPressed = nullptr;
    framework::GameEvent* _onThrottleButtonReleased = nullptr;
    /// Raised at the launch, once first gear is in the slot.
    framework::GameEvent* _onGearChanged = nullptr;
    framework::FloatVariable* _carSpeed = nullptr;
    framework::FloatVariable* _engineRPM = nullptr;
    framework::BoolVariable* _isLaunchCountingDown = nullptr;
    GearSO* currentGear = nullptr;
    /// Its drivetrain is the one this car launches with, taken when the component wakes.
    const PlayerCar* _playerCar = nullptr;
    /// Takes the car over at the end of the launch.
    EngineController* engineController = nullptr;

    /// Records that the throttle is held; it counts only while the countdown runs.
    void OnThrottleButtonPressed() { isThrottleButtonPressed = true; }
    /// Records that the throttle is released.
    void OnThrottleButtonReleased() { isThrottleButtonPressed = false; }

    /// The countdown has ended and the launch has been judged.
    bool CarHasStarted() const { return carHasStarted; }
    bool PerfectStart() const { return perfectStart; }
    bool TooSlowStart() const { return tooSlowStart; }
    bool TooMuchRPMStart() const { return tooMuchRPMStart; }
    /// The judged launch; nullopt until the countdown has ended.
    std::optional<LaunchJudgement> Launch() const {
        if (!carHasStarted) return std::nullopt;
        return JudgeLaunch(drivetrain->PerfectStartRPMRate(), launchRPM);
    }
    /// The revs the launch was judged on.
    float LaunchRPM() const { return launchRPM; }
    bool IsThrottleButtonPressed() const { return isThrottleButtonPressed; }
    /// The RPM this component owns and publishes.
    float GetRPM() const { return RPM; }
    /// The pull-away acceleration of a too-slow or too-much start, in speed units per second.
    float CurrentAcceleration() const { return currentAcceleration; }

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    float MaxRPM() const { return static_cast<float>(drivetrain->MaxEngineRPM()); }

    void EndOfCounting();
    void ThrottlingCar();
    void PullAway(const Gear& gear);
    void HandOver();

    const DrivetrainSettings* drivetrain = nullptr;
    bool carHasStarted = false;
    bool perfectStart = false;
    bool tooSlowStart = false;
    bool tooMuchRPMStart = false;
    bool isThrottleButtonPressed = false;
    float RPM = 0.0f;
    float currentAcceleration = 0.0f;
    float launchRPM = 0.0f;
};

}  // namespace car
