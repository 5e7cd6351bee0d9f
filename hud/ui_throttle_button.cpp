/*
 * Passes the pointer's press and release on as the button's own events, whatever their position.
 */
#include "hud/ui_throttle_button.h"

namespace hud {

void UI_ThrottleButton::OnPointerDown(const engine::PointerEventData&) {
    OnButtonPressed.Invoke();
}

void UI_ThrottleButton::OnPointerUp(const engine::PointerEventData&) {
    OnButtonReleased.Invoke();
}

}  // namespace hud
