#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace game {

/// Makes the shared events, variables and slots listed in a file of the form
///     {"assets": {"_carSpeed": {"kind": "FloatVariable", "startValue": 0}, "_onUpshift":
///     {"kind": "GameEvent"}}}
/// Variables need a startValue of their type; events and slots take none. Throws
/// engine::AssetError for an unknown kind, a missing or mistyped member, or a name already used.
void ReadSharedAssets(const engine::JsonReader& json, engine::AssetDatabase& db);

}  // namespace game
