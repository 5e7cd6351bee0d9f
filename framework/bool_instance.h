#pragma once

#include "framework/variable_instance.h"

namespace framework {

/// A bool private to one scene object.
class BoolInstance final : public VariableInstance<bool> {};

}  // namespace framework
