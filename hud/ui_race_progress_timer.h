#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "framework/game_event.h"

namespace engine {
class Text;
}  // namespace engine

namespace hud {

/// The race timer: from the launch on it adds each frame's game time and shows whole seconds
/// ("00", more digits past 99 s) and hundredths ("00"), rounded to the hundredth as a whole, so
/// that 10.996 s reads 11 00. It shows 00 00 until then and never stops by itself.
class UI_RaceProgressTimer : public engine::Component {
public:
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    engine::Text* seconds = nullptr;
    engine::Text* microSeconds = nullptr;

    UI_RaceProgressTimer();

    /// Elapsed race time in seconds.
    float Timer() const { return timer; }
    bool IsTimerOn() const { return isTimerOn; }

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Update() override;

private:
    void StartTimer();

    float timer = 0.0f;
    bool isTimerOn = false;
    // The texts of shownTimer_: they depend on the timer alone, which stands still until the
    // launch, so they are rebuilt (in place) only when its bits change.
    float shownTimer_ = 0.0f;
    bool shownKnown_ = false;
    std::string secondsText_;
    std::string hundredthsText_;
};

}  // namespace hud
