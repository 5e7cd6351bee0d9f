#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace game {

/// Makes the shared events, variables and slots listed in a file of the form
///     {"assets": {"_carSpeed": {"kind": "FloatVariable", "startValue": 0}, "_onUpshift":
///     {"kind": "GameEvent"}}}
/// Variables need a startValue of their type; events and slots take none; an AudioClip may have a
/// "length" (0 to 120 seconds, 0 for the sound's own) and "loop". Throws engine::AssetError for an
/// unknown kind or member, a missing or mistyped member, or a name already used.
void ReadSharedAssets(const engine::JsonReader& json, engine::AssetDatabase& db);

}  // namespace game
