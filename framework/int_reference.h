#pragma once

#include <cstdint>

#include "framework/variable_reference.h"

namespace framework {

/// An integer that is a constant, an IntVariable or an IntInstance.
class IntReference final : public VariableReference<int32_t> {};

}  // namespace framework
