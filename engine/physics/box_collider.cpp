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

Vector3 BoxCollider::WorldCenter() const {
    return GetTransform().Position() + Vector3::Scale(center, LossyScale(Object()));
}

Vector3 BoxCollider::WorldHalfSize() const {
    const Vector3 s = Vector3::Scale(size, LossyScale(Object()));
    return {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
}

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const Vector3 scale = LossyScale(Object());
    const Vector3 c = GetTransform().Position() + Vector3::Scale(center, scale);
    const Vector3 s = Vector3::Scale(size, scale);
    const Vector3 half{std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    min = c - half;
    max = c + half;
}

Vector3 BoxCollider::WorldMin() const { return WorldCenter() - WorldHalfSize(); }
Vector3 BoxCollider::WorldMax() const { return WorldCenter() + WorldHalfSize(); }

bool BoxCollider::Overlaps(const BoxCollider& other) const {
    const Vector3 aMin = WorldMin(), aMax = WorldMax();
    const Vector3 bMin = other.WorldMin(), bMax = other.WorldMax();
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y &&
           aMin.z <= bMax.z && bMin.z <= aMax.z;
}

void BoxCollider::OnEnable() {
    body_ = FindBody(Object());
    GetApp().Service<PhysicsWorld>().Add(*this);
}

void BoxCollider::OnDisable() { GetApp().Service<PhysicsWorld>().Remove(*this); }

}  // namespace engine
