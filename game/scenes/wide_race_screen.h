#pragma once

#include "engine/core/scene.h"

namespace game {

/// Gives the race screen, built by BuildRaceScreen, its places in a wide window: the drive
/// buttons in the bottom corners, the dial over the shift button, the words of the race under
/// the car, the results in two columns and the time slip beside its title. A screen element it
/// does not find is logged as a warning.
void PlaceRaceScreenWhenWide(engine::Scene& scene);

}  // namespace game
