#pragma once

#include "game/scenes/scene_names.h"

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"

namespace game {

/// A workshop where the mechanic's dialogue offers a tune-up quest; no race uses it.

/// Registers the workshop scene. Its quest, dialogue and events come from the assets folder's
/// quests/workshop.json and dialogue/ files, looked up by name when the scene is built.
void RegisterWorkshopScene(engine::App& app, const engine::AssetDatabase& db);

/// How the workshop's quest stands, for a line of a run's summary: "quest Tune-up: Success, 100%".
std::string DescribeWorkshop(const engine::AssetDatabase& db);

}  // namespace game
