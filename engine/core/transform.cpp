/*
 * Converts between local and world space by recursing through the parent chain. Nothing is cached,
 * so a moved ancestor shows at once, and each call costs time in proportion to the depth.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
Vector3 InverseScale(Vector3 v, Vector3 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
            s.z != 0.0f ? v.z / s.z : 0.0f};
}

}  // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), a root maps
// (1, 0, 0) to (7, 0, 0). InverseTransformPoint undoes these in reverse: (7 - 5) / 2 = 1.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return Parent() ? Parent()->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = Parent() ? Parent()->InverseTransformPoint(world) : world;
    return InverseScale(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

// Solves world = parent * local for local; quaternion products do not commute, so the inverse must
// stand on the left.
void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    localRotation_ = parent ? parent->Rotation().Inverse() * world : world;
}

}  // namespace engine
