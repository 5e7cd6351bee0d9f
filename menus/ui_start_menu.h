#pragma once

#include <span>

#include "engine/core/app.h"
#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "progress/game_progress.h"

namespace hud {
class UI_Dials;
}  // namespace hud

namespace menus {

/// The hint card shown over the race before the driving panel: the race waits while it is open,
/// and closing it reveals the panel. A player who has won a race goes without it.
class UI_StartMenu : public engine::Component {
public:
    hud::UI_Dials* ui_dials = nullptr;
    /// True from the card's enabling until it closes or its scene ends.
    framework::BoolVariable* _isStartMenuOpen = nullptr;

    /// Whether a player with this progress needs the card: until their first win.
    static bool ShownFor(const progress::GameProgress& progress);
    /// ShownFor the save loaded in the app; with none loaded yet, as for a new player.
    static bool ShownIn(const engine::App& app);

    /// Hides the overlay's own object, then activates the driving panel's object. Bound to a
    /// button in the scene.
    void CloseMenu();

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace menus
