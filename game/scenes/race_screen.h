#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/scene.h"

namespace game {

/// The hint card at the race's start, and its button: inputs and replays find them by name.
inline constexpr const char* kStartMenu = "StartMenu";
inline constexpr const char* kStartMenuClose = "StartMenuClose";

/// Builds the race screen: the launch countdown, the throttle and upshift buttons and the
/// results panel, on one canvas over the track.
void BuildRaceScreen(engine::Scene& scene, const engine::AssetDatabase& db);

}  // namespace game
