#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector3.h"
#include "engine/physics/box_collider.h"

namespace race {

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

inline engine::Vector3 EnviroSet::GetSetupEndPoint() {
    // The box may have been added after this component was created.
    if (!boxCollider) boxCollider = Object().GetComponent<engine::BoxCollider>();
    if (!boxCollider) throw std::logic_error(Describe() + " has no BoxCollider to end at");
    const engine::Vector3 p = GetTransform().Position();
    return {p.x, p.y, p.z + (boxCollider->center.z + boxCollider->size.z * 0.5f)};
}

}  // namespace race
