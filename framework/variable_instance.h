#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/delegate.h"

namespace framework {

/// A named value private to one scene object; reading and writing it raises nothing.
template <class T>
class VariableInstance : public engine::Component {
public:
    /// A label for the editor; nothing reads it.
    std::string variableName;
    /// The value, authored by the scene builder.
    T value{};

    /// Returns value.
    T Value() const { return value; }
    /// Stores into value.
    void SetValue(engine::Param<T> v) { value = v; }

protected:
    VariableInstance() = default;
};

}  // namespace framework
