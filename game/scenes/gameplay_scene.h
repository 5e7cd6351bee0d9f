#pragma once

#include "game/scenes/scene_names.h"

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"

namespace game {

/// Distance from the start line to the finish line, in world units along +z.
inline constexpr float kTrackLength = 600.0f;

/// Registers the gameplay scene: the track with its recycled segments, both cars, the race
/// controller, the behind-car camera and the race screen.
/// The scene's components take their shared assets from db by name.
void RegisterGameplayScene(engine::App& app, const engine::AssetDatabase& db);

}  // namespace game
