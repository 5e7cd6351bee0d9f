#pragma once

#include <span>

#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/core/component.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "hud/ui_callout.h"
#include "race/race_results.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace hud {

class UI_Tachometer;

/// Colours of the judgements, shared by the banner, the labels and the light.
inline constexpr engine::Color kJudgedGood{0.2f, 0.9f, 0.35f, 1.0f};
inline constexpr engine::Color kJudgedEarly{1.0f, 0.8f, 0.15f, 1.0f};
inline constexpr engine::Color kJudgedBad{1.0f, 0.3f, 0.2f, 1.0f};

/// The launch banner: at the countdown's zero, how the launch was judged ("PERFECT START",
/// "SLOW START", "OVER-REV"), for about a second. Judged from the revs the launch sequence
/// published, by the sequence's own rule.
class UI_LaunchBanner : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.0f;

    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    framework::FloatVariable* _engineRPM = nullptr;
    /// Its drivetrain's perfect-start window, taken when the component wakes, judges the launch.
    const car::PlayerCar* _playerCar = nullptr;
    UI_Callout* callout = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;

private:
    void OnLaunch();

    const car::DrivetrainSettings* drivetrain = nullptr;
};

/// The shift label: each upshift the engine controller accepts, judged from the revs at the tap
/// against the green window of the gear left ("PERFECT SHIFT", "EARLY SHIFT", "LATE SHIFT").
class UI_ShiftFeedback : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.8f;

    const car::EngineController* engineController = nullptr;
    UI_Callout* callout = nullptr;

protected:
    void Update() override;

private:
    int seen_ = 0;
};

/// The shift light on the dial, and the dial's limiter look. Each frame, once everything has
/// moved, it reads the engine as a tap before the next frame would be judged: amber while the
/// revs are over the yellow arc of the engaged gear, green over its green window, red above it,
/// flashing red on the limiter, where it also turns the tachometer's green arc and needle red.
/// Dark below the yellow, in the top gear and during the launch, when there is nothing to shift.
class UI_ShiftLight : public engine::Component {
public:
    /// Flashes per second on the limiter.
    static constexpr float kFlashRate = 8.0f;
    static constexpr engine::Color kDark{0.18f, 0.19f, 0.22f, 1.0f};
    /// The glow's strength against the lamp's.
    static constexpr float kGlowAlpha = 0.35f;

    enum class State { Dark, Near, Green, Late, Limiter };

    car::GearSO* _currentGear = nullptr;
    /// Its drivetrain, taken when the component wakes, says which gear is the top one.
    const car::PlayerCar* _playerCar = nullptr;
    const car::EngineController* engineController = nullptr;
    engine::Image* lamp = nullptr;
    /// A larger plate behind the lamp, lit in its colour while it is; may be left out.
    engine::Image* glow = nullptr;
    /// Shown the limiter while the engine is on it; may be left out.
    UI_Tachometer* tachometer = nullptr;

    State Current() const { return state_; }

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void Awake() override;
    // After the updates and routines, so that it shows the state the next tap finds.
    void LateUpdate() override;

private:
    State Judge() const;

    const car::DrivetrainSettings* drivetrain = nullptr;
    State state_ = State::Dark;
    float flash_ = 0.0f;
};

/// The finish moment: as the player's car crosses the line, "YOU WIN" or "YOU LOSE" at once,
/// held until the results panel starts to show.
class UI_FinishBanner : public engine::Component {
public:
    framework::GameEvent* _onPlayerFinishedRace = nullptr;
    const race::RaceResults* _raceResults = nullptr;
    UI_Callout* callout = nullptr;
    /// The results panel's group: the banner goes as it comes in.
    const engine::CanvasGroup* results = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Update() override;

private:
    void OnPlayerFinished();
};

}  // namespace hud
