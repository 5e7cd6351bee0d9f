#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

/// A perspective view from an eye: world points to view space (x right, y up, z the direction
/// of view) and on to screen pixels (origin top-left, y down, square pixels). The field of view
/// is vertical; the horizontal one follows from the viewport's aspect.
class ViewProjection {
public:
    /// Nothing nearer the eye than this is drawn.
    static constexpr float kNearPlane = 0.1f;

    /// A view from eye turned by rotation (it looks along its +z) with a vertical field of view
    /// in degrees (kept within 1 to 179) onto a viewport of this many pixels.
    ViewProjection(Vector3 eye, Quaternion rotation, float verticalFovDegrees, Vector2 viewport);

    Vector3 Eye() const { return eye_; }
    Vector2 Viewport() const { return viewport_; }
    /// Half the view's width and height at a depth of 1: tangents of the half angles.
    Vector2 HalfExtent() const { return halfExtent_; }

    /// A world point in view space.
    Vector3 ToView(Vector3 world) const { return toView_ * (world - eye_); }
    /// A world direction in view space.
    Vector3 DirectionToView(Vector3 world) const { return toView_ * world; }
    /// A view-space point in front of the eye (z > 0) in screen pixels.
    Vector2 ToScreen(Vector3 view) const {
        return {viewport_.x * 0.5f + view.x / view.z * focal_,
                viewport_.y * 0.5f - view.y / view.z * focal_};
    }
    /// The view-space direction through a screen point, with z = 1.
    Vector3 RayThrough(Vector2 screen) const {
        return {(screen.x - viewport_.x * 0.5f) / focal_, (viewport_.y * 0.5f - screen.y) / focal_,
                1.0f};
    }

private:
    Vector3 eye_;
    Quaternion toView_;
    Vector2 viewport_;
    float focal_;
    Vector2 halfExtent_;
};

}  // namespace engine
