/*
 * Switches the whole question object on and off, keeping no state.
 */
#include "menus/ui_quit_confirm.h"

#include "engine/core/scene_object.h"

namespace menus {

void UI_QuitConfirm::Ask() {
    confirmPanel->SetActive(true);
}

void UI_QuitConfirm::Cancel() {
    confirmPanel->SetActive(false);
}

}  // namespace menus
