/*
 * Swaps the overlay's object for the panel's; ui_dials must be set beforehand.
 */
#include "menus/ui_start_menu.h"

#include "engine/core/scene_object.h"
#include "hud/ui_dials.h"

namespace menus {

void UI_StartMenu::CloseMenu() {
    Object().SetActive(false);
    ui_dials->Object().SetActive(true);
}

}  // namespace menus
