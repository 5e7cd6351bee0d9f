#pragma once

#include <stdexcept>

#include "framework/reference_type.h"
#include "framework/variable.h"
#include "framework/variable_instance.h"

namespace framework {

/// An authored field that stands for a constant, a shared variable or a per-object instance,
/// chosen by variableType. The chosen source must be assigned.
template <class T>
class VariableReference {
public:
    ReferenceType variableType = ReferenceType::Constant;
    T constantValue{};
    Variable<T>* asset = nullptr;
    VariableInstance<T>* instance = nullptr;

    /// Reads the chosen source; an asset's first read may run its Init. Throws
    /// std::invalid_argument("VariableType null") for a variableType outside the enumeration.
    T Value() const {
        switch (variableType) {
            case ReferenceType::Constant:
                return constantValue;
            case ReferenceType::Asset:
                return asset->Value();
            case ReferenceType::Instance:
                return instance->Value();
        }
        throw std::invalid_argument("VariableType null");
    }

    /// Writes the chosen source: a constant or an instance silently, an asset by raising it.
    /// Throws like Value(), changing nothing.
    void SetValue(engine::Param<T> value) {
        switch (variableType) {
            case ReferenceType::Constant:
                constantValue = value;
                return;
            case ReferenceType::Asset:
                asset->SetValue(value);
                return;
            case ReferenceType::Instance:
                instance->SetValue(value);
                return;
        }
        throw std::invalid_argument("VariableType null");
    }

protected:
    VariableReference() = default;
};

}  // namespace framework
