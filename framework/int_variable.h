#pragma once

#include <cstdint>

#include "framework/numeric_struct_variable.h"

namespace framework {

/// A shared 32-bit signed integer with wrapping arithmetic.
class IntVariable final : public NumericStructVariable<int32_t> {};

}  // namespace framework
