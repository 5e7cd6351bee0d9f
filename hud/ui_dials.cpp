/*
 * Connects the shared speed and rev variables and four race events to the driving panel, with the
 * handlers bound in the subscription table at the end. Enabling looks up the canvas group that the
 * fade handlers dereference, and hands the tachometer its rev limit and start window. From then on
 * the handlers only push values outward; the panel keeps no copy of speed, revs or gear.
 */
#include "hud/ui_dials.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/panel_fade.h"
#include "hud/ui_tachometer.h"

namespace hud {

void UI_Dials::OnEnable() {
    // The panel's object must carry a CanvasGroup, since the result is used at once. Input stays
    // off until the countdown start turns it on.
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    canvasGroup->interactable = false;
    tachometer->SetUpTachometer(_playerCar->drivetrain->MaxEngineRPM());
    const engine::Vector2 perfectStart = _playerCar->drivetrain->PerfectStartRPMRate();
    tachometer->SetUpPerfectRangeForStart(perfectStart.x, perfectStart.y);
}

void UI_Dials::UpdateTachometer(float rpm) {
    tachometer->SetRPM(rpm);
}

// Ties go to the even neighbour: 86.5 shows 86 and 87.5 shows 88.
void UI_Dials::SetSpeedIndicator(float speed) {
    // Half to even in the default rounding mode; adding zero turns -0 (from -0.5) into 0.
    const float rounded = std::nearbyint(speed) + 0.0f;
    char text[64];  // the largest float has 39 digits
    const auto end = engine::WholeToChars(text, text + sizeof text, rounded);
    // The length comes from the returned end pointer, so the digits need no terminator.
    speedIndicatorText->SetText(std::string_view(text, static_cast<size_t>(end.ptr - text)));
}

void UI_Dials::ThrottlingSequenceEnded() {
    throttleButton->SetActive(false);
    upshiftButton->SetActive(true);
}

void UI_Dials::OnGearChanged() {
    const car::Gear* gear = _currentGear->gear;
    if (!gear) return;  // an empty slot leaves the arcs as they are
    const engine::Vector2 window = gear->GearPerfectChangeRange();
    // The three arguments are the yellow start, the green start and the green end: a window of
    // 6000 to 6500 gives yellow from 5000 and green from 6000 to 6500.
    tachometer->SetUpPerfectRangeForGear(window.x - kYellowRangeRPM, window.x, window.y);
}

void UI_Dials::OnLaunchCountdownStart() {
    FadeInPanel(Object(), *canvasGroup);
    canvasGroup->interactable = true;
}

void UI_Dials::FadeOut() {
    FadeOutAndDestroyPanel(Object(), *canvasGroup);
}

std::span<const engine::AssetField> UI_Dials::AssetFields() const {
    // Static because the returned span only points at the array, which has to outlive the call.
    // The tachometer, speed text and buttons are not listed, so whoever builds the panel must set
    // them.
    static const engine::AssetField fields[] = {
        engine::Required<&UI_Dials::_playerCar>("_playerCar"),
        engine::Required<&UI_Dials::_carSpeed>("_carSpeed"),
        engine::Required<&UI_Dials::_engineRPM>("_engineRPM"),
        engine::Required<&UI_Dials::_currentGear>("_currentGear"),
        engine::Required<&UI_Dials::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&UI_Dials::_onLaunchCountdownCompleted>("_onLaunchCountdownCompleted"),
        engine::Required<&UI_Dials::_onGearChanged>("_onGearChanged"),
        engine::Required<&UI_Dials::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_Dials::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_Dials::_carSpeed, &UI_Dials::SetSpeedIndicator>(),
        engine::On<&UI_Dials::_engineRPM, &UI_Dials::UpdateTachometer>(),
        engine::On<&UI_Dials::_onLaunchCountdownStart, &UI_Dials::OnLaunchCountdownStart>(),
        engine::On<&UI_Dials::_onLaunchCountdownCompleted, &UI_Dials::ThrottlingSequenceEnded>(),
        engine::On<&UI_Dials::_onGearChanged, &UI_Dials::OnGearChanged>(),
        engine::On<&UI_Dials::_onPlayerFinishedRace, &UI_Dials::FadeOut>(),
    };
    return subscriptions;
}

}  // namespace hud
