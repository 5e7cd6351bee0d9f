#pragma once

#include "game/scenes/scene_names.h"

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"

namespace game {

/// Distance from the start line to the finish line, in world units along +z.
inline constexpr float kTrackLength = 600.0f;

/// Registers each stage's gameplay scene under its name: the track with the recycled segments of
/// the stage's look, both cars (the opponent from the stage's setups), the race controller, the
/// behind-car camera and the race screen; and gives the app its stages (progress::CurrentStage),
/// whose progress after the first stage the app's career keeps (progress::StageProgress). Each
/// build first fits the player's slot ("_playerCar") with the upgrades of the app's career
/// (career::FitPlayerCar). The scene's components take their shared assets from db by name.
void RegisterGameplayScene(engine::App& app, const engine::AssetDatabase& db);

}  // namespace game
