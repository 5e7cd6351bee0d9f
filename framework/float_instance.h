#pragma once

#include "framework/variable_instance.h"

namespace framework {

/// A float private to one scene object.
class FloatInstance final : public VariableInstance<float> {};

}  // namespace framework
