#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "framework/reference_type.h"

namespace framework {

/// An authored field that stands for a constant, a shared asset or a per-object instance,
/// chosen by variableType. The chosen source must be assigned. The asset and the instance have
/// Value() and SetValue(Written); a read answers as the asset does: a copy of a variable's value,
/// or a list itself.
template <class Stored, class Asset, class Instance, class Written>
class AssetReference {
    using Read = decltype(std::declval<Asset&>().Value());

public:
    ReferenceType variableType = ReferenceType::Constant;
    Stored constantValue{};
    Asset* asset = nullptr;
    Instance* instance = nullptr;

    /// Reads the chosen source; a variable's first read may run its Init. Throws
    /// std::invalid_argument("VariableType null") for a variableType outside the enumeration.
    Read Value() const requires(!std::is_reference_v<Read>) { return Chosen<Read>(*this); }
    /// The chosen source's value itself, for an asset that hands out its own; throws likewise.
    Read Value() requires std::is_reference_v<Read> { return Chosen<Read>(*this); }

    /// Writes the chosen source: a constant or an instance silently, an asset by its SetValue
    /// (a variable raises itself, a list announces the removal of its old elements). Throws like
    /// Value(), changing nothing.
    void SetValue(Written value) {
        switch (variableType) {
            case ReferenceType::Constant:
                constantValue = std::move(value);
                return;
            case ReferenceType::Asset:
                asset->SetValue(std::move(value));
                return;
            case ReferenceType::Instance:
                instance->SetValue(std::move(value));
                return;
        }
        throw std::invalid_argument("VariableType null");
    }

protected:
    AssetReference() = default;

private:
    template <class Result, class Self>
    static Result Chosen(Self& self) {
        switch (self.variableType) {
            case ReferenceType::Constant:
                return self.constantValue;
            case ReferenceType::Asset:
                return self.asset->Value();
            case ReferenceType::Instance:
                return self.instance->Value();
        }
        throw std::invalid_argument("VariableType null");
    }
};

}  // namespace framework
