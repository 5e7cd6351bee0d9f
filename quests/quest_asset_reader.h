#pragma once

// A quest file declares, by asset name, what its quests need and the quests themselves; every
// section is optional and the names are the ones scenes and other files use:
//
//   {
//     "events": ["_onTyreChecked"],                          GameEvents
//     "questEvents": ["_onQuestAccepted"],                   QuestEvents
//     "items": ["item_spanner"],                             InventoryItems
//     "inventories": {"player_inventory": {"_items": ["item_spanner"]}},    InventoryExamples
//     "questTypes": {"questtype_workshop": {"color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}},
//     "tasks": {
//       "task_check_tyres": {"kind": "Task", "taskName": "Check the tyres", "maxUnit": 3,
//                            "_onTaskUpdateEvent": "_onTyreChecked"},
//       "task_bring_spanner": {"kind": "InventoryTask", "taskName": "Bring a spanner",
//                              "maxUnit": 1, "_onTaskUpdateEvent": "_onInventoryChanged",
//                              "_inventory": "player_inventory", "_requiredItem": "item_spanner"}
//     },
//     "quests": {
//       "quest_tuneup": {"questName": "Tune-up", "description": "...",
//                        "questType": "questtype_workshop", "tasks": ["task_check_tyres"]}
//     },
//     "collections": {"quests_workshop": []}                 QuestCollections and their quests
//   }
//
// Tasks may also carry "description" (default empty), "_optional" (default false) and
// "_onTaskForceEnd"; quests may carry "_onQuestForceEnd". Events are GameEvents of the database
// (shared.json, this file or an earlier one); a task is an event too and may name itself or
// another task. Items may be any asset. maxUnit is at least 1 and a quest names at least one task.
// Sections are made in the order above, the tasks all before any of them is filled in.

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace quests {

/// Makes the assets of one quest file in the database. Throws engine::AssetError, one line naming
/// the file and the member, for an unknown member, kind or asset name, a mistyped or missing
/// member, a value out of range, or a name already taken; assets made before the fault stay.
void ReadQuestAssets(const engine::JsonReader& json, engine::AssetDatabase& db);

/// Reads the quest file at path into the database; throws engine::AssetError.
void LoadQuestFile(const std::string& path, engine::AssetDatabase& db);

}  // namespace quests
