#pragma once

#include "engine/camera/camera.h"
#include "framework/class_variable.h"

namespace framework {

/// A shared pointer to a camera of the scene. A camera cannot be copied, so a first read without
/// a prior write yields nullptr; its text is "Name (Camera)" or "null".
class CameraVariable final : public ClassVariable<engine::Camera> {};

}  // namespace framework
