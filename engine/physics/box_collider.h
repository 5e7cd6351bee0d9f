#pragma once

#include "engine/core/component.h"
#include "engine/core/vector3.h"

namespace engine {

class Rigidbody;

/// An axis-aligned box around its object's position (rotation is ignored: the track runs along
/// one axis). A trigger volume reports overlaps instead of being solid.
class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size = Vector3::One();
    bool isTrigger = false;

    /// The rigid body that moves this collider: on its object or an ancestor, or nullptr.
    Rigidbody* AttachedRigidbody() const { return body_; }

    /// World-space corners, scaled by the object's and its parents' scales.
    void WorldBounds(Vector3& min, Vector3& max) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rigidbody* body_ = nullptr;
};

}  // namespace engine
