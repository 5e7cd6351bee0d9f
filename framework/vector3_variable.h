#pragma once

#include "engine/core/vector3.h"
#include "framework/struct_variable.h"

namespace framework {

/// A shared 3D vector; its text is "(x, y, z)" with two decimals each.
class Vector3Variable final : public StructVariable<engine::Vector3> {};

}  // namespace framework
