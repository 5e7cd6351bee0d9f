#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object, local to its parent. World values are
/// computed through the parent chain on demand.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }
    /// The parent's transform, or nullptr for a root object.
    Transform* Parent() const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);

    /// The local +z axis in world space.
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    /// Moves by a world-space offset.
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }

    /// Maps a point from this transform's space to world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// Maps a world point into this transform's space.
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    SceneObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
