#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/list_collection.h"
#include "framework/list_instance.h"
#include "framework/reference_type.h"

namespace framework {

/// An authored field that stands for a constant list, a shared list asset or a per-object list,
/// chosen by variableType. The chosen source must be assigned.
template <class T>
class ListReference {
public:
    ReferenceType variableType = ReferenceType::Constant;
    std::vector<T> constantValue;
    ListCollection<T>* asset = nullptr;
    ListInstance<T>* instance = nullptr;

    /// The chosen list itself. Throws std::invalid_argument("VariableType null") for a
    /// variableType outside the enumeration.
    std::vector<T>& Value() {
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

    /// Replaces the chosen list: a constant or an instance silently, an asset by its SetValue,
    /// which announces the removal of its old elements. Throws like Value(), changing nothing.
    void SetValue(std::vector<T> list) {
        switch (variableType) {
            case ReferenceType::Constant:
                constantValue = std::move(list);
                return;
            case ReferenceType::Asset:
                asset->SetValue(std::move(list));
                return;
            case ReferenceType::Instance:
                instance->SetValue(std::move(list));
                return;
        }
        throw std::invalid_argument("VariableType null");
    }

protected:
    ListReference() = default;
};

}  // namespace framework
