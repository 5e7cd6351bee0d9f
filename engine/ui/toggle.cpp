/*
 * Flips the state on a click while interactable, storing it before onValueChanged runs so that
 * callbacks reading IsOn() see the new state.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

bool Toggle::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(Object());
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
