#pragma once

#include "framework/variable_reference.h"

namespace framework {

/// A float that is a constant, a FloatVariable or a FloatInstance.
class FloatReference final : public VariableReference<float> {};

}  // namespace framework
