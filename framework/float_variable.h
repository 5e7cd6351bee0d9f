#pragma once

#include "framework/numeric_struct_variable.h"

namespace framework {

/// A shared float with arithmetic; its text is the shortest that reads back the same.
class FloatVariable final : public NumericStructVariable<float> {};

}  // namespace framework
