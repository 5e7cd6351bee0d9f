#pragma once

#include <cstdint>

#include "engine/assets/asset_database.h"

namespace fuzz {

/// The kinds of authored data in the order the game loads them.
enum class AuthoredKind {
    Stage,
    Shared,
    Drivetrains,
    AISettings,
    PlayerCars,  ///< the car looks, which are code, then cars.json
    AISetups,
    Quests,
    DialogueAssets,
    DialogueGraphs
};

/// Fills db with the project's own authored assets of every kind loaded before `kind`, as the
/// game would have them when it reads a file of that kind. The files are parsed once a process.
void LoadAuthoredBefore(AuthoredKind kind, engine::AssetDatabase& db);

/// The first stage's race count as loaded into db, or 0 when db has no stage.
int32_t RaceCountOf(const engine::AssetDatabase& db);

}  // namespace fuzz
