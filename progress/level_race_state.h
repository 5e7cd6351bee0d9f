#pragma once

#include <cstdint>

namespace progress {

/// The state of one race, saved as its integer value. A save file may hold any 32-bit value.
enum class LevelRaceState : std::int32_t {
    None = 0,       ///< never assigned by the game; the race grid leaves such a button as authored
    Locked = 1,     ///< cannot be chosen; the state of every new record
    Unlocked = 2,   ///< can be chosen
    Completed = 3,  ///< the player has won the race
};

}  // namespace progress
