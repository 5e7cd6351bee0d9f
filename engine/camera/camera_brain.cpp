/*
 * Picks the leading virtual camera each frame, has it compute its pose and copies the result onto
 * this object and its Camera.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/camera/virtual_cameras.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"

namespace engine {

void CameraBrain::Awake() {
    camera_ = Object().GetComponent<Camera>();
    if (!camera_) camera_ = &Object().AddComponent<Camera>();
    cameras_ = &GetApp().Service<VirtualCameras>();
}

void CameraBrain::LateUpdate() {
    if (!GetApp().Shown()) return Component::LateUpdate();  // nothing to look through
    // Stored even when it is nullptr, so ActiveVirtualCamera does not go on reporting a camera
    // that is no longer live.
    active_ = cameras_->Highest();
    if (!active_) return;
    active_->UpdatePose();
    GetTransform().SetPosition(active_->Position());
    GetTransform().SetRotation(active_->Rotation());
    camera_->fieldOfView = active_->fieldOfView;
}

}  // namespace engine
