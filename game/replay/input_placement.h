#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/vector2.h"

namespace engine {
class App;
class UiSystem;
}  // namespace engine

namespace game {

/// Where an input landed, in a form that finds the same spot in another window: an element by
/// its name and a point across and down its rectangle (0 to 65535 for 0 to 1 of its size).
struct InputPlace {
    std::string_view element;  // empty: the screen itself
    uint16_t u = 0;
    uint16_t v = 0;
};

/// The element the point lands on, or the nearest above it whose name no other object of the
/// loaded scenes has, so that the name finds it again; the screen when there is none.
InputPlace PlaceOf(engine::App& app, engine::UiSystem& ui, engine::Vector2 point);

/// The screen point of a place now, a hair inside the element so that rounding never moves it
/// off; the screen's point when the element is not found.
engine::Vector2 PointOf(engine::App& app, engine::UiSystem& ui, std::string_view element,
                        uint16_t u, uint16_t v);

}  // namespace game
