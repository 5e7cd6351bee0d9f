#pragma once

#include "engine/core/asset.h"
#include "engine/core/scene_object.h"

namespace car {

/// A look a car may wear, known by name. Looks are code (the game's scenes register theirs when
/// the data loads), so that car data can name one the way it names a drivetrain.
class CarLook final : public engine::Asset {
public:
    /// Adds the look's boxes to a car object; nullptr: the car goes undrawn.
    void (*dress)(engine::SceneObject& car) = nullptr;
};

}  // namespace car
