#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

/// What "redline balance" races and prints.
struct BalanceSettings {
    std::string assetsDir;  // empty: the default assets folder
    float dt = 1.0f / 60.0f;

    int stage = 1;                      // whose races are run
    std::vector<int> races;             // ascending, each once; empty: every race
    int seeds = 100;                    // seeds 1 to this
    std::vector<std::string> profiles;  // empty: every profile, in the lab's order
    int jobs = 0;                       // 0: one per hardware thread
    std::optional<int> gridRace;        // print this race's grid search
    std::string plot;                   // write the grids as a PNG here
    bool json = false;
};

}  // namespace game
