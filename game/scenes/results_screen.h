#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/scene_object.h"

namespace game {

/// Builds the results panel of the race screen on its canvas: hidden until the race ends.
void BuildResults(engine::SceneObject& canvas, const engine::AssetDatabase& db);

}  // namespace game
