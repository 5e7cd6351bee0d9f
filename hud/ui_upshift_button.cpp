/*
 * Passes the pointer's press and release on to the button's listeners as they arrive.
 */
#include "hud/ui_upshift_button.h"

namespace hud {

void UI_UpshiftButton::OnPointerDown(const engine::PointerEventData&) {
    OnButtonPressed.Invoke();
}

void UI_UpshiftButton::OnPointerUp(const engine::PointerEventData&) {
    OnButtonReleased.Invoke();
}

}  // namespace hud
