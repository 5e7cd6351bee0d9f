#pragma once

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace menus {

/// The question the stage card asks before the game ends, on the back key: QUIT? with NO and YES.
/// Its answers are the scene's buttons; YES ends the game where the platform can (the builder
/// binds it), NO puts the question away.
class UI_QuitConfirm : public engine::Component {
public:
    /// The question and its two answers; authored inactive.
    engine::SceneObject* confirmPanel = nullptr;

    /// Shows the question.
    void Ask();
    /// Hides it; the game goes on.
    void Cancel();
};

}  // namespace menus
