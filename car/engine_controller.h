#pragma once

#include <span>

#include "car/drivetrain_settings.h"
#include "car/gear.h"
#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace car {

/// The player car's engine and gearbox once the launch is over: accelerates in the current gear,
/// turns the speed into revs, bounces on the rev limiter when a gear is used up and runs a timed
/// engagement on each accepted upshift. Publishes the speed and the revs every frame while running.
class EngineController final : public engine::Component {
public:
    /// Largest RPM fall per second when the gear RPM drops below the RPM.
    static constexpr float RPM_smoothTransmissionRatePerSecond = 15000.0f;
    /// RPM fall per second during a gear engagement.
    static constexpr float RPM_maxDropRatePerSecond = 2500.0f;

    /// Its drivetrain is the one this car drives with, taken when the component wakes.
    const PlayerCar* _playerCar = nullptr;
    GearSO* _currentGear = nullptr;
    framework::FloatVariable* _carSpeed = nullptr;
    framework::FloatVariable* _engineRPM = nullptr;
    /// Raised when an engagement has put a new gear into the slot.
    framework::GameEvent* _onGearChanged = nullptr;
    /// The upshift command, listened to while enabled.
    framework::GameEvent* _onUpshift = nullptr;
    /// Raised when an engagement begins.
    framework::GameEvent* _engineBackfire = nullptr;

    /// Takes the car over from the launch at this speed and RPM, in first gear.
    void ControlCar(float speed, float rpm);
    /// Engages the next gear unless the car has not been handed over yet, an engagement runs,
    /// no next gear exists or the RPM is at half the maximum or below.
    void OnUpshiftButtonPressed();

    /// An accepted upshift, as it was at the tap.
    struct Upshift {
        const Gear* from = nullptr;
        float rpm = 0.0f;
        bool onLimiter = false;
    };
    /// Upshifts accepted since the scene started, and the last of them.
    int UpshiftCount() const { return upshiftCount; }
    const Upshift& LastUpshift() const { return lastUpshift; }
    /// The current gear has reached the maximum RPM and bounces on the limiter.
    bool IsOnRevLimiter() const { return isEngineRunning && CurrentGear() && !isIncreasingSpeed; }

    /// The gear being engaged; nullptr outside an engagement.
    const Gear* EngagingGear() const { return engagingGear; }
    bool IsEngineRunning() const { return isEngineRunning; }
    /// True while the current gear pulls; false on the limiter and during an engagement.
    bool IsIncreasingSpeed() const { return isIncreasingSpeed; }
    /// The RPM this component owns and publishes.
    float GetRPM() const { return RPM; }
    /// The drivetrain it drives with, taken from the player's car when it woke.
    const DrivetrainSettings* Drivetrain() const { return drivetrain; }
    /// RPM change per second in the rev-limiter bounce.
    float RevLimiterSmoothingRatePerSecond() const { return RPM_revLimiterSmoothingRatePerSecond; }

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    const Gear* CurrentGear() const { return _currentGear->gear; }
    void SetCurrentGear(const Gear* gear) { _currentGear->gear = gear; }
    float MaxRPM() const { return static_cast<float>(drivetrain->MaxEngineRPM()); }

    void SetRPM(float newRPM);
    bool TooLowRPMLock() const;
    float GetRandomRevLimiterValue();
    engine::Routine EngageGear(float timeToChangeGear);
    engine::Routine RevLimiter();

    const DrivetrainSettings* drivetrain = nullptr;
    const Gear* engagingGear = nullptr;
    int upshiftCount = 0;
    Upshift lastUpshift;
    bool isEngineRunning = false;
    bool isIncreasingSpeed = false;
    float RPM = 0.0f;
    float RPM_revLimiterSmoothingRatePerSecond = 0.0f;
};

}  // namespace car
