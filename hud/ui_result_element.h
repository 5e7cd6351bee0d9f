#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace hud {

/// One row of the results screen: place and car name, time, and a trophy for the winner.
class UI_ResultElement : public engine::Component {
public:
    /// Place and car name, as "01 NAME".
    engine::Text* placeText = nullptr;
    /// The time, as "09.50" (10.996 s as "11.00").
    engine::Text* timeText = nullptr;
    /// Shown for place 1 only.
    engine::SceneObject* trophyImage = nullptr;
    engine::Color firstPlaceColor;
    engine::Color defaultColor;

    /// Fills the row for a place (1 is the winner), a car name and a time in seconds.
    void SetupResult(int place, const std::string& name, float time);
};

}  // namespace hud
