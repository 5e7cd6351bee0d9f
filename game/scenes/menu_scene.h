#pragma once

#include "game/scenes/scene_names.h"

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"

namespace game {

/// The menu scene's name; the app starts there.

/// Registers the menu scene: the stage carousel, the race grid, the loading caption and the
/// music, which is made here because the menu is entered once per run.
void RegisterMenuScene(engine::App& app, const engine::AssetDatabase& db);

}  // namespace game
