#pragma once

#include "engine/core/transform.h"
#include "framework/class_variable.h"

namespace framework {

/// A shared pointer to a scene object's placement. A Transform cannot be copied, so a first read
/// without a prior write yields nullptr; its text is "Name (Transform)" or "null".
class PlacementVariable final : public ClassVariable<engine::Transform> {};

}  // namespace framework
