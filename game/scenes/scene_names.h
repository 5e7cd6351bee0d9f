#pragma once

namespace game {

/// The game's scenes, loaded by these names; each stage's gameplay scene is named by its data
/// (StagesOf in game/game_assets.h).
inline constexpr const char* kMenuScene = "MENU_Scene";
inline constexpr const char* kWorkshopScene = "WORKSHOP_Scene";

/// The two cars of the gameplay scene, found by these names.
inline constexpr const char* kPlayerCar = "PlayerCar";
inline constexpr const char* kOpponentCar = "PoliceCar";

}  // namespace game
