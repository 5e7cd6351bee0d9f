#pragma once

#include "framework/variable_reference.h"

namespace framework {

/// A bool that is a constant, a BoolVariable or a BoolInstance.
class BoolReference final : public VariableReference<bool> {};

}  // namespace framework
