#pragma once

#include "engine/core/scene.h"
#include "engine/assets/asset_database.h"

namespace game {

/// Builds the race screen: the launch countdown, the throttle and upshift buttons and the
/// results panel, on one canvas over the track.
void BuildRaceScreen(engine::Scene& scene, const engine::AssetDatabase& db);

}  // namespace game
