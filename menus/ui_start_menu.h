#pragma once

#include "engine/core/component.h"

namespace hud {
class UI_Dials;
}  // namespace hud

namespace menus {

/// The overlay shown over the race before the driving panel: closing it reveals the panel.
class UI_StartMenu : public engine::Component {
public:
    hud::UI_Dials* ui_dials = nullptr;

    /// Hides the overlay's own object, then activates the driving panel's object. Bound to a
    /// button in the scene.
    void CloseMenu();
};

}  // namespace menus
