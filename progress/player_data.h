#pragma once

#include "progress/game_progress.h"

namespace progress {

/// The root of the save file: the player's progress.
class PlayerData {
public:
    static constexpr int kRaceCount = 6;

    /// Holds the default progress: six races of stage 1, race 1 unlocked, the others locked.
    PlayerData();

    GameProgress gameProgress;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;

private:
    void InitializeGameProgress();
};

}  // namespace progress
