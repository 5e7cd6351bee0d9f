/*
 * Waits out a one-second delay after the launch event, then makes the hint opaque unless an
 * upshift has come first.
 */
#include "menus/ui_shift_hint.h"

#include "engine/ui/canvas_group.h"

namespace menus {

bool UI_ShiftHint::IsShown() const {
    return group->alpha > 0.0f;
}

void UI_ShiftHint::OnLaunch() {
    StartRoutine(ShowUnlessShifted());
}

engine::Routine UI_ShiftHint::ShowUnlessShifted() {
    co_await engine::WaitForSeconds{kDelay};
    // The flag is read after the wait, so a shift at 0.4 seconds keeps the hint hidden.
    if (!shifted_) group->alpha = 1.0f;
}

void UI_ShiftHint::OnUpshift() {
    // Nothing sets this back to false, so a later launch event on the same component shows no
    // hint.
    shifted_ = true;
    group->alpha = 0.0f;
}

std::span<const engine::AssetField> UI_ShiftHint::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_ShiftHint::_onLaunchCountdownCompleted>("_onLaunchCountdownCompleted"),
        engine::Required<&UI_ShiftHint::_onUpshift>("_onUpshift"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_ShiftHint::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_ShiftHint::_onLaunchCountdownCompleted, &UI_ShiftHint::OnLaunch>(),
        engine::On<&UI_ShiftHint::_onUpshift, &UI_ShiftHint::OnUpshift>(),
    };
    return subscriptions;
}

}  // namespace menus
