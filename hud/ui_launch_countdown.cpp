/*
 * Runs the launch clock and its text in three stages. The start event fills in the count and
 * starts a delay routine; that routine sets the running flag, which lets Update subtract frame
 * time; reaching zero clears the flag again and starts a second routine that destroys the object.
 */
#include "hud/ui_launch_countdown.h"

#include <charconv>
#include <string_view>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/time_text.h"

namespace hud {

UI_LaunchCountdown::UI_LaunchCountdown() {
    // Room for any realistic count, so the per-frame rebuild does not allocate.
    text_.reserve(64);
}

void UI_LaunchCountdown::OnLaunchCountdownStart() {
    // The routine waits before it sets the running flag, so the count below is in place by the
    // time Update uses it.
    StartRoutine(DelayTimerStart());
    countdownTime = _launchCountdownTime->Value();
    countdownText->SetText(FormatCountdownText(countdownTime));
    canvasGroup->alpha = 1.0f;
}

engine::Routine UI_LaunchCountdown::DelayTimerStart() {
    co_await engine::WaitForSeconds{kTimerStartDelay};
    isTimerRunning = true;
}

void UI_LaunchCountdown::Update() {
    if (!isTimerRunning) return;
    countdownTime -= GetTime().DeltaTime();
    if (countdownTime <= 0.0f) {
        // Clamped because a frame can overshoot: 0.010 left minus 0.016 is -0.006, which would
        // read "-1" and "-01".
        countdownTime = 0.0f;
        // Makes the next Update return early, so the completion event is raised once per count.
        isTimerRunning = false;
        // Cleared first: the launch's listeners must already read the countdown as over.
        _isLaunchCountingDown->SetValue(false);
        _onLaunchCountdownCompleted->Raise();
        StartRoutine(WaitToDisableUI());
    }
    // Also runs in the final frame, leaving the zero on screen during the disable delay.
    countdownText->SetText(FormatCountdownText(countdownTime));
}

engine::Routine UI_LaunchCountdown::WaitToDisableUI() {
    co_await engine::WaitForSeconds{kDisableDelay};
    GetApp().Destroy(Object());
}

const std::string& UI_LaunchCountdown::FormatCountdownText(float time) {
    text_.clear();
    AppendWholeSeconds(text_, time, 1);
    text_.append("<size=");
    char size[16];
    // Appends up to the returned pointer, as to_chars writes no terminator.
    text_.append(size, std::to_chars(size, size + sizeof size, fractionDigitsFontSize).ptr);
    text_.append(">.");
    AppendHundredths(text_, time);
    text_.append("</size>");
    return text_;
}

std::span<const engine::AssetField> UI_LaunchCountdown::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_LaunchCountdown::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
        engine::Required<&UI_LaunchCountdown::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&UI_LaunchCountdown::_launchCountdownTime>("_launchCountdownTime"),
        engine::Required<&UI_LaunchCountdown::_isLaunchCountingDown>("_isLaunchCountingDown"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_LaunchCountdown::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_LaunchCountdown::_onLaunchCountdownStart,
                   &UI_LaunchCountdown::OnLaunchCountdownStart>(),
    };
    return subscriptions;
}

}  // namespace hud
