#pragma once

#include <cstdint>

#include "framework/variable_instance.h"

namespace framework {

/// A 32-bit signed integer private to one scene object.
class IntInstance final : public VariableInstance<int32_t> {};

}  // namespace framework
