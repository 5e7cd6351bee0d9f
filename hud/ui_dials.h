#pragma once

#include <span>

#include "car/gear_so.h"
#include "car/player_car.h"
#include "engine/core/component.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace hud {

class UI_Tachometer;

/// The driving panel: feeds the tachometer with the revs and the engaged gear's windows, writes
/// the speed readout, fades in at the countdown start, swaps the throttle button for the upshift
/// button at the launch, and fades out and removes itself at the player's finish. It does no
/// per-frame work: every change comes from a listener.
class UI_Dials : public engine::Component {
public:
    /// Revs below the perfect-change window that the yellow arc covers.
    static constexpr float kYellowRangeRPM = 1000.0f;

    /// Its drivetrain sets up the tachometer each time the dials are enabled.
    const car::PlayerCar* _playerCar = nullptr;
    framework::FloatVariable* _carSpeed = nullptr;
    framework::FloatVariable* _engineRPM = nullptr;
    car::GearSO* _currentGear = nullptr;
    framework::GameEvent* _onLaunchCountdownStart = nullptr;
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    framework::GameEvent* _onGearChanged = nullptr;
    framework::GameEvent* _onPlayerFinishedRace = nullptr;
    UI_Tachometer* tachometer = nullptr;
    engine::Text* speedIndicatorText = nullptr;
    /// Shown during the countdown.
    engine::SceneObject* throttleButton = nullptr;
    /// Shown from the launch on.
    engine::SceneObject* upshiftButton = nullptr;

    /// Turns the tachometer's needle to the revs.
    void UpdateTachometer(float rpm);
    /// Shows the speed rounded half to even, as a plain integer.
    void SetSpeedIndicator(float speed);
    /// Hides the throttle button and shows the upshift button.
    void ThrottlingSequenceEnded();

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;

private:
    void OnLaunchCountdownStart();
    void OnGearChanged();
    void FadeOut();

    engine::CanvasGroup* canvasGroup = nullptr;  // the panel's own, looked up when enabled
};

}  // namespace hud
