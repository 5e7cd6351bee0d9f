#pragma once

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace menus {

class UI_SelectRace;

/// Starts the game over: asks first, then gives the save singleton a new player's progress for
/// stage 1, saves it, starts the later stages over and redraws the race grid from it.
class UI_ResetProgress : public engine::Component {
public:
    /// The question and its two answers; authored inactive.
    engine::SceneObject* confirmPanel = nullptr;
    /// Redrawn from the new progress; may be left empty.
    UI_SelectRace* raceGrid = nullptr;

    /// Shows the question.
    void AskToConfirm();
    /// Hides it; nothing changes.
    void CancelReset();
    /// Writes the default progress to the save file, redraws the grid and hides the question.
    void ConfirmReset();
};

}  // namespace menus
