/*
 * Moves an object by its velocity while it is enabled and registered with the physics world.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Rigidbody::Integrate(float dt) {
    if (drag > 0.0f) {
        const float keep = 1.0f - drag * dt;
        // With drag 0.5 and dt 0.02, 0.99 of the velocity stays; the floor at zero stops large
        // drag from reversing it.
        velocity_ = velocity_ * (keep > 0.0f ? keep : 0.0f);
    }
    GetTransform().Translate(velocity_ * dt);
}

void Rigidbody::OnEnable() {
    GetApp().Service<PhysicsWorld>().Add(*this);
}
void Rigidbody::OnDisable() {
    GetApp().Service<PhysicsWorld>().Remove(*this);
}

}  // namespace engine
