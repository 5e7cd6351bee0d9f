#include "menus/ui_start_menu.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "hud/ui_dials.h"
#include "progress/user_preferences.h"

namespace menus {

bool UI_StartMenu::ShownFor(const progress::GameProgress& progress) {
    return std::none_of(progress.levelsData.begin(), progress.levelsData.end(),
                        [](const progress::LevelData& level) {
                            return level.state == progress::LevelRaceState::Completed;
                        });
}

bool UI_StartMenu::ShownIn(const engine::App& app) {
    // Looked up, not asked for: asking would read the save file, and write it, for the card alone.
    const auto* prefs = app.FindObjectOfType<progress::UserPreferences>();
    return !prefs || ShownFor(prefs->playerData.gameProgress);
}

void UI_StartMenu::OnEnable() {
    _isStartMenuOpen->SetValue(true);
}

// Also at the scene's end, so that the next race never finds the flag of a card long gone.
void UI_StartMenu::OnDisable() {
    _isStartMenuOpen->SetValue(false);
}

void UI_StartMenu::CloseMenu() {
    Object().SetActive(false);
    ui_dials->Object().SetActive(true);
}

std::span<const engine::AssetField> UI_StartMenu::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_StartMenu::_isStartMenuOpen>("_isStartMenuOpen"),
    };
    return fields;
}

}  // namespace menus
