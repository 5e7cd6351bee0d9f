#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

/// Remembers what Compute says about a component by the component's exact type: it must depend
/// on nothing but that type (which bases it has, typically). A failing dynamic_cast walks the
/// whole class hierarchy and compares type names, and objects that carry dozens of components
/// of a few kinds ask it again and again; a known type costs a short search instead.
template <uint32_t (*Compute)(const Component&)>
class KindsByType {
public:
    KindsByType() {
        // A game has a few dozen component types: asking in a running scene never allocates.
        known_.reserve(64);
    }

    uint32_t Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        for (const auto& [known, kinds] : known_)
            if (known == type) return kinds;
        const uint32_t kinds = Compute(component);
        known_.emplace_back(type, kinds);
        return kinds;
    }

private:
    std::vector<std::pair<const std::type_info*, uint32_t>> known_;
};

}  // namespace engine
