#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/asset_database.h"
#include "game/replay/replay.h"

namespace game {

/// How a headless run of a replay went.
struct ReplayCheck {
    size_t frames = 0;           // frames played
    size_t firstDifference = 0;  // 0: every frame matched
    double differenceSeconds = 0.0;
    std::string summary;  // "race 4, 1134 frames, YOU 11.07 s, POLICE 11.52 s, won"
};

/// Plays the replay headless at full speed in an app of its own, with a data folder of its own
/// that is gone afterwards, and compares every frame, or only the first frameLimit. db is the
/// game's data, loaded and not used by any other run at the time.
ReplayCheck VerifyReplay(const engine::AssetDatabase& db, const Replay& replay,
                         size_t frameLimit = SIZE_MAX);

/// Whether db has the replay's stage and the stage its race; a replay of another is refused
/// unplayed.
bool StageHasRace(const engine::AssetDatabase& db, const Replay& replay);

/// "race 4, 1134 frames, YOU 11.07 s, POLICE 11.52 s, won" ("stage 2 race 4, ..." for a later
/// stage): the replay and the results that db's run of it came to.
std::string ReplaySummary(const engine::AssetDatabase& db, const Replay& replay);

}  // namespace game
