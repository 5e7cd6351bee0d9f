#pragma once

namespace game {

/// The game's scenes, loaded by these names.
inline constexpr const char* kMenuScene = "MENU_Scene";
inline constexpr const char* kGameplayScene = "MAIN_Scene_VORDEL";
inline constexpr const char* kWorkshopScene = "WORKSHOP_Scene";

/// The two cars of the gameplay scene, found by these names.
inline constexpr const char* kPlayerCar = "PlayerCar";
inline constexpr const char* kOpponentCar = "PoliceCar";

}  // namespace game
