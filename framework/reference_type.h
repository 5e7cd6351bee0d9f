#pragma once

#include <cstdint>

namespace framework {

/// Where a VariableReference reads and writes its value.
enum class ReferenceType : int32_t {
    Constant = 0,  ///< its own constantValue
    Asset = 1,     ///< a shared Variable asset
    Instance = 2,  ///< a VariableInstance component of a scene object
};

}  // namespace framework
