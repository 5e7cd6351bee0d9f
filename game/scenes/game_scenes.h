#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/workshop_scene.h"

namespace game {

/// Registers every scene of the game by name, and the look of its stand-in adverts.
void RegisterGameScenes(engine::App& app, const engine::AssetDatabase& db);

}  // namespace game
