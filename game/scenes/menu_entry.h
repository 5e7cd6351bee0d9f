#pragma once

#include <utility>

#include "engine/core/app_service.h"

namespace engine {
class App;
}

namespace game {

/// Which screen of the menu scene the next load of it opens on: the stage card, as the game
/// starts, or the race grid, for a player coming back from a race to choose another.
class MenuEntry : public engine::AppService {
public:
    explicit MenuEntry(engine::App&) {}

    /// The next load of the menu opens on the race grid.
    void AskForRaceGrid() { raceGrid_ = true; }
    /// Whether the menu being built opens on the race grid; the loads after it open on the stage
    /// card again unless asked.
    bool TakeRaceGrid() { return std::exchange(raceGrid_, false); }

private:
    bool raceGrid_ = false;
};

}  // namespace game
