#include "progress/game_progress.h"

#include <string>

#include "engine/core/log.h"

namespace progress {

LevelData* GameProgress::GetLevelData(std::int32_t raceId) {
    for (LevelData& level : levelsData)
        if (level.race_id == raceId) return &level;
    return nullptr;
}

// The search itself modifies nothing, so the cast merely avoids a second copy of the loop.
const LevelData* GameProgress::GetLevelData(std::int32_t raceId) const {
    return const_cast<GameProgress*>(this)->GetLevelData(raceId);
}

void GameProgress::OnLevelCompleted(std::int32_t raceId) {
    LevelData* completed = GetLevelData(raceId);
    if (!completed) {
        engine::Log::Warning("[Game Progress] race " + std::to_string(raceId) +
                             " has no record: its completion changes nothing");
        return;
    }
    completed->state = LevelRaceState::Completed;
    // The next number wraps in 32 bits: signed overflow is undefined in C++.
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(raceId) + 1u);
    // A race already won stays won: unlocking it again would forget the player's progress.
    LevelData* following = GetLevelData(next);
    if (following && following->state != LevelRaceState::Completed)
        following->state = LevelRaceState::Unlocked;
}

}  // namespace progress
