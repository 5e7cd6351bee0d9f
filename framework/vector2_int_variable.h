#pragma once

#include "engine/core/vector2.h"
#include "framework/struct_variable.h"

namespace framework {

/// A shared 2D integer vector; its text is "(x, y)".
class Vector2IntVariable final : public StructVariable<engine::Vector2Int> {};

}  // namespace framework
