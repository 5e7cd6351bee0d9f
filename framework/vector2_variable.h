#pragma once

#include "engine/core/vector2.h"
#include "framework/struct_variable.h"

namespace framework {

/// A shared 2D vector; its text is "(x, y)" with two decimals each.
class Vector2Variable final : public StructVariable<engine::Vector2> {};

}  // namespace framework
