#pragma once

#include "engine/core/app.h"
#include "game/race_assets.h"

namespace game {

/// The menu scene's name; the app starts there.
inline constexpr const char* kMenuScene = "MENU_Scene";

/// Registers the menu scene: the stage carousel, the race grid, the loading caption and the
/// music, which is made here because the menu is entered once per run.
void RegisterMenuScene(engine::App& app, const RaceAssets& assets);

}  // namespace game
