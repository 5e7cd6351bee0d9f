#pragma once

#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace hud {

/// The launch countdown on the race screen, and the launch's clock: on the countdown start it
/// shows the full length for a second, then counts down in game time; at zero it clears the
/// countdown flag, raises the completion event and removes its object half a second later.
class UI_LaunchCountdown : public engine::Component {
public:
    /// Seconds between the countdown start and the first counted frame.
    static constexpr float kTimerStartDelay = 1.0f;
    /// Seconds the zero stays on screen before the display's object is destroyed.
    static constexpr float kDisableDelay = 0.5f;

    /// Raised once, when the count reaches zero: the cars launch on it.
    framework::GameEvent* _onLaunchCountdownCompleted = nullptr;
    framework::GameEvent* _onLaunchCountdownStart = nullptr;
    /// The countdown length in seconds, read at the countdown start.
    framework::FloatVariable* _launchCountdownTime = nullptr;
    /// Set to false at zero, before the completion event.
    framework::BoolVariable* _isLaunchCountingDown = nullptr;
    /// Needs rich text for the size markup.
    engine::Text* countdownText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    /// Font size of the point and the hundredths.
    int fractionDigitsFontSize = 100;

    UI_LaunchCountdown();

    /// The display text of a time, as "3<size=100>.00</size>" (2.996 too); valid until the next
    /// call.
    const std::string& FormatCountdownText(float time);

    bool IsTimerRunning() const { return isTimerRunning; }
    /// Remaining seconds; 0 from the frame the count reaches zero.
    float CountdownTime() const { return countdownTime; }

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Update() override;

private:
    void OnLaunchCountdownStart();
    engine::Routine DelayTimerStart();
    engine::Routine WaitToDisableUI();

    bool isTimerRunning = false;
    float countdownTime = 0.0f;
    std::string text_;  // rebuilt in place every frame
};

}  // namespace hud
