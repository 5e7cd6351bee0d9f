#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/render/world_look.h"

namespace engine {

/// The real camera: the view is taken from its object's transform through its lens.
class Camera final : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// The light, haze and sky of the world seen through it, as its scene's place and time of
    /// day have them; without one the renderer's own.
    std::optional<WorldLook> look;

    /// The world position of the view.
    Vector3 Position() const { return GetTransform().Position(); }
    /// The world rotation of the view; it looks along its +z.
    Quaternion Rotation() const { return GetTransform().Rotation(); }
};

}  // namespace engine
