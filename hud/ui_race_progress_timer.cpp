#include "hud/ui_race_progress_timer.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "framework/action.h"
#include "hud/time_text.h"

namespace hud {

UI_RaceProgressTimer::UI_RaceProgressTimer() {
    // Room for any float's digits, so the per-frame rebuild does not allocate.
    text_.reserve(64);
}

void UI_RaceProgressTimer::OnEnable() {
    _onLaunchCountdownCompleted->AddListener(
        framework::Action<>::Of<&UI_RaceProgressTimer::StartTimer>(this));
}

void UI_RaceProgressTimer::OnDisable() {
    _onLaunchCountdownCompleted->RemoveListener(
        framework::Action<>::Of<&UI_RaceProgressTimer::StartTimer>(this));
}

void UI_RaceProgressTimer::StartTimer() {
    isTimerOn = true;
}

void UI_RaceProgressTimer::Update() {
    if (isTimerOn) timer += GetTime().DeltaTime();
    text_.clear();
    AppendWholeSeconds(text_, timer, 2);
    seconds->SetText(text_);
    text_.clear();
    AppendHundredths(text_, timer);
    microSeconds->SetText(text_);
}

}  // namespace hud
