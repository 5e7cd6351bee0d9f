#pragma once

#include <span>

#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "car/gear_so.h"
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
    const car::DrivetrainSettings* drivetrain = nullptr;
    UI_Callout* callout = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLaunch();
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

/// The shift light on the dial: dark, amber as the needle nears the green window of the engaged
/// gear, green inside it, flashing red on the limiter. Dark in the top gear and during the
/// launch, when there is nothing to shift.
class UI_ShiftLight : public engine::Component {
public:
    /// How far below the window the light comes on.
    static constexpr float kLeadRPM = 600.0f;
    /// Flashes per second on the limiter.
    static constexpr float kFlashRate = 8.0f;
    static constexpr engine::Color kDark{0.18f, 0.19f, 0.22f, 1.0f};

    enum class State { Dark, Near, Green, Limiter };

    car::GearSO* _currentGear = nullptr;
    framework::FloatVariable* _engineRPM = nullptr;
    const car::DrivetrainSettings* drivetrain = nullptr;
    const car::EngineController* engineController = nullptr;
    engine::Image* lamp = nullptr;

    State Current() const { return state_; }

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void Update() override;

private:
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

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPlayerFinished();
};

}  // namespace hud
