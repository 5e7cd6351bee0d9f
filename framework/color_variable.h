#pragma once

#include "engine/core/color.h"
#include "framework/struct_variable.h"

namespace framework {

/// A shared colour; its text is "RGBA(r, g, b, a)" with three decimals each.
class ColorVariable final : public StructVariable<engine::Color> {};

}  // namespace framework
