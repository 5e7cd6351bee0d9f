#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector3.h"
#include "engine/physics/box_collider.h"

namespace track {

/// A track segment: its id and the trigger box whose extent along z is the segment's length.
/// The box starts at the segment's origin and reaches forward, so segments laid end to end abut.
class EnviroSet : public engine::Component {
public:
    /// Given to each placed preset by the level; the start segment keeps an id of 0 or below.
    int32_t setId = 0;
    /// The segment's trigger box on the same object, found when created.
    engine::BoxCollider* boxCollider = nullptr;

    /// The world point where the segment ends; ignores the segment's rotation and scale.
    /// Throws std::logic_error when the object carries no box.
    engine::Vector3 GetSetupEndPoint();

protected:
    void Awake() override { boxCollider = Object().GetComponent<engine::BoxCollider>(); }
};

}  // namespace track
