#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"
#include "game/race_assets.h"

namespace game {

/// The menu scene: stage carousel, race grid, music. The app starts here.
inline constexpr const char* kMenuScene = "MENU_Scene";
/// A workshop where a mechanic's dialogue starts a quest; no race uses it.
inline constexpr const char* kWorkshopScene = "WORKSHOP_Scene";

/// Registers every scene of the game by name.
void RegisterGameScenes(engine::App& app, const engine::AssetDatabase& db, const RaceAssets& assets);

}  // namespace game
