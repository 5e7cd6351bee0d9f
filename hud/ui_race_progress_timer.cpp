/*
 * Adds up frame time once the countdown event has set a flag, and shows the sum as two texts.
 * Update does the work in order: advance the timer, rebuild the strings if it moved, then hand
 * them to the texts.
 */
#include "hud/ui_race_progress_timer.h"

#include <bit>
#include <cstdint>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "hud/time_text.h"

namespace hud {

UI_RaceProgressTimer::UI_RaceProgressTimer() {
    // Room for any float's digits, so a rebuild does not allocate.
    secondsText_.reserve(64);
    hundredthsText_.reserve(64);
}

void UI_RaceProgressTimer::StartTimer() {
    // Only sets the flag: a repeated event neither restarts nor resets the count.
    isTimerOn = true;
}

void UI_RaceProgressTimer::Update() {
    if (isTimerOn) timer += GetTime().DeltaTime();
    // The timer and shownTimer_ both begin at 0, so without shownKnown_ the strings would stay
    // empty until the launch.
    if (!shownKnown_ || std::bit_cast<uint32_t>(timer) != std::bit_cast<uint32_t>(shownTimer_)) {
        shownTimer_ = timer;
        shownKnown_ = true;
        secondsText_.clear();
        AppendWholeSeconds(secondsText_, timer, 2);
        hundredthsText_.clear();
        AppendHundredths(hundredthsText_, timer);
    }
    // Set every frame all the same: a text changed elsewhere gets the timer back.
    seconds->SetText(secondsText_);
    microSeconds->SetText(hundredthsText_);
}

std::span<const engine::AssetField> UI_RaceProgressTimer::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_RaceProgressTimer::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_RaceProgressTimer::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_RaceProgressTimer::_onLaunchCountdownCompleted,
                   &UI_RaceProgressTimer::StartTimer>(),
    };
    return subscriptions;
}

}  // namespace hud
