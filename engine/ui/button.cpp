/*
 * Tracks the pointer in two flags, held and hovering, which IsPressed combines, and invokes
 * onClick for a click only if interaction is allowed at that moment.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(Object());
}

void Button::OnPointerDown(const PointerEventData&) {
    down_ = true;
    inside_ = true;
}

void Button::OnPointerUp(const PointerEventData&) {
    down_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
}

void Button::OnPointerExit(const PointerEventData&) {
    inside_ = false;
}

// Without this reset, a button disabled in mid-press could still look pressed once enabled again.
void Button::OnDisable() {
    down_ = false;
    inside_ = false;
}

}  // namespace engine
