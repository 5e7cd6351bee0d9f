#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "car/drivetrain_settings.h"
#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/vector2.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "game/sim/drive_script.h"
#include "game/sim/driver_profile.h"

namespace engine {
class EventSystem;
class RectTransform;
}  // namespace engine

namespace game {

/// Drives the player's car the way a finger would: it presses the race screen's real buttons
/// through pointer dispatch, by their scene object names, so a hidden or locked button behaves as
/// it does on a phone. Either by a driver profile or by a timed script.
class SimDriver : public engine::Component {
public:
    static constexpr const char* kThrottleButton = "ThrottleButton";
    static constexpr const char* kUpshiftButton = "UpshiftButton";

    const framework::FloatVariable* _engineRPM = nullptr;
    const framework::BoolVariable* _isLaunchCountingDown = nullptr;
    const car::GearSO* _currentGear = nullptr;
    /// Its drivetrain, taken when the driver wakes, says the top gear and the maximum revs.
    const car::PlayerCar* _playerCar = nullptr;
    DriverProfile profile;
    /// Seeds the profile's own generator (its late actions and missed shifts), so the shared
    /// generator's draws, and with them the opponent's, stay those of the race's seed.
    uint64_t driverSeed = 1;
    /// When not empty, used instead of the profile; times are game seconds since scene start.
    std::vector<DriveAction> script;

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FollowProfile(double now);
    void Rev(double now, float rpm);
    void Shift(double now, float rpm);
    void FollowScript(double now);
    float Late();
    engine::RectTransform* Button(const char* name) const;
    void Press(const char* button);
    void Release(const char* button);
    void TapUpshift();

    const car::DrivetrainSettings* drivetrain = nullptr;
    engine::RectTransform* throttle_ = nullptr;
    engine::RectTransform* upshift_ = nullptr;
    engine::Vector2 throttleAt_;
    engine::Vector2 upshiftAt_;
    engine::EventSystem* events_ = nullptr;
    engine::Random random_;
    double sceneStart_ = 0.0;
    size_t nextAction_ = 0;
    const char* held_ = nullptr;  // the button under the finger, if any
    bool releaseUpshiftNextFrame_ = false;
    double throttleActionAt_ = -1.0;  // a decided, late press or release of the throttle
    double nextMash_ = -1.0;          // when the masher taps next; below 0 before its first tap
    const car::Gear* decidedGear_ = nullptr;  // the gear whose shift has been decided on
    bool missing_ = false;                    // that shift waits for the limiter
    bool needleBelow_ = false;                // the needle has been below that gear's shift revs
    double tapAt_ = -1.0;                     // a decided, late upshift tap
};

}  // namespace game
