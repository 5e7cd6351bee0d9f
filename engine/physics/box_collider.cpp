/*
 * Gives a box its world-space extent and ties its membership in the physics world to being
 * enabled. Enabling looks up the moving body and then registers; disabling takes the box out
 * again.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

Vector3 LossyScale(const SceneObject& object) {
    Vector3 scale = object.GetTransform().LocalScale();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        scale = Vector3::Scale(scale, p->GetTransform().LocalScale());
    return scale;
}

Rigidbody* FindBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (Rigidbody* body = o->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

}  // namespace

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const Vector3 scale = LossyScale(Object());
    const Vector3 c = GetTransform().Position() + Vector3::Scale(center, scale);
    const Vector3 s = Vector3::Scale(size, scale);
    // The absolute value keeps min at or below max under negative scale: size 2 with scale -3
    // gives -6, so half is 3.
    const Vector3 half{std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

void BoxCollider::OnEnable() {
    // Found once per enable, nearest object first, and cached for AttachedRigidbody.
    body_ = FindBody(Object());
    GetApp().Service<PhysicsWorld>().Add(*this);
}

void BoxCollider::OnDisable() {
    GetApp().Service<PhysicsWorld>().Remove(*this);
}

}  // namespace engine
