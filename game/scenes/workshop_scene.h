#pragma once

#include "game/scenes/scene_names.h"

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"

namespace game {

/// The workshop, reached from the stage card: the mechanic's dialogue sells the upgrades, offers
/// her jobs (quests that races advance, paid once when done) and a tune-up quest.

/// Registers the workshop scene. Its quests, jobs, dialogue and events come from the assets
/// folder's quests/, jobs.json and dialogue/ files, looked up by name when the scene is built;
/// the dialogue's event nodes act by their names ("buy_engine", or a quest's name to offer it).
void RegisterWorkshopScene(engine::App& app, const engine::AssetDatabase& db);

/// How the workshop's quest stands, for a line of a run's summary: "quest Tune-up: Success, 100%".
std::string DescribeWorkshop(const engine::AssetDatabase& db);

}  // namespace game
