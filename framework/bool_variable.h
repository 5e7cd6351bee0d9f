#pragma once

#include "framework/struct_variable.h"

namespace framework {

/// A shared bool; its text is "True" or "False".
class BoolVariable final : public StructVariable<bool> {};

}  // namespace framework
