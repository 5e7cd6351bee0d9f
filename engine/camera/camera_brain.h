#pragma once

#include "engine/core/component.h"

namespace engine {

class Camera;
class VirtualCamera;
class VirtualCameras;

/// Drives the Camera on its object from the live virtual camera of highest priority (among
/// equals, the one enabled last): every LateUpdate it has that camera build its pose for this
/// frame, then copies the pose and the field of view. Asking for the pose, rather than reading
/// the last one, makes the result the same whichever LateUpdate runs first. With no live
/// virtual camera the view stays where it is. Adds a Camera to its object if there is none.
class CameraBrain final : public Component {
public:
    /// The virtual camera that drove the view in the last frame, or nullptr.
    VirtualCamera* ActiveVirtualCamera() const { return active_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Camera* camera_ = nullptr;
    VirtualCameras* cameras_ = nullptr;
    VirtualCamera* active_ = nullptr;
};

}  // namespace engine
