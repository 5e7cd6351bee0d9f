#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace hud {

/// The moment a win completes the last race of a stage not completed before: the stage's title,
/// its total time (the sum of the player's best times of its races, progress::RaceRecords) and
/// the cash its races have earned (career::Career). It shows over the results' rows, never over
/// their buttons, and a tap on it or on a button of the results puts it away.
class UI_StageComplete : public engine::Component {
public:
    /// Authored hidden.
    engine::SceneObject* moment = nullptr;
    /// The stage's title.
    engine::Text* titleText = nullptr;
    /// "TOTAL TIME 66.42 s"
    engine::Text* timeText = nullptr;
    /// "EARNED $12,340"
    engine::Text* earningsText = nullptr;

    /// Fills and shows the moment for the stage just completed.
    void Show(std::int32_t stageId);
    void Dismiss();
};

}  // namespace hud
