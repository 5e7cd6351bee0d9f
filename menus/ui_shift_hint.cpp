#include "menus/ui_shift_hint.h"

#include "engine/core/delegate.h"
#include "engine/ui/canvas_group.h"

namespace menus {

void UI_ShiftHint::OnEnable() {
    _onLaunchCountdownCompleted->AddListener(engine::Action<>::Of<&UI_ShiftHint::OnLaunch>(this));
    _onUpshift->AddListener(engine::Action<>::Of<&UI_ShiftHint::OnUpshift>(this));
}

void UI_ShiftHint::OnDisable() {
    _onLaunchCountdownCompleted->RemoveListener(
        engine::Action<>::Of<&UI_ShiftHint::OnLaunch>(this));
    _onUpshift->RemoveListener(engine::Action<>::Of<&UI_ShiftHint::OnUpshift>(this));
}

bool UI_ShiftHint::IsShown() const {
    return group->alpha > 0.0f;
}

void UI_ShiftHint::OnLaunch() {
    StartRoutine(ShowUnlessShifted());
}

engine::Routine UI_ShiftHint::ShowUnlessShifted() {
    co_await engine::WaitForSeconds{kDelay};
    if (!shifted_) group->alpha = 1.0f;
}

void UI_ShiftHint::OnUpshift() {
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

}  // namespace menus
