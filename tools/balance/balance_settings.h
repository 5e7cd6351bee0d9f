#pragma once

#include <optional>
#include <string>
#include <vector>

#include "career/upgrade_levels.h"

namespace game {

/// What "redline balance" races and prints.
struct BalanceSettings {
    std::string assetsDir;  // empty: the default assets folder
    float dt = 1.0f / 60.0f;

    int stage = 1;                      // whose races are run
    std::vector<int> races;             // ascending, each once; empty: every race
    career::UpgradeLevels upgrades;     // the player's car as bought; all 0: stock
    int seeds = 100;                    // seeds 1 to this
    std::vector<std::string> profiles;  // empty: every profile, in the lab's order
    int jobs = 0;                       // 0: one per hardware thread
    std::optional<int> gridRace;        // print this race's grid search
    std::string plot;                   // write the grids as a PNG here
    bool json = false;
    /// Instead of the table: what a first pass through the career earns and the cheapest
    /// upgrades that reach each of the lab's targets (RunEconomy).
    bool economy = false;
};

}  // namespace game
