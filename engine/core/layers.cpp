#include "engine/core/layers.h"

#include <array>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = {"Default", "TransparentFX",
                                                            "Ignore Raycast", "", "Water", "UI"};
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

int Layers::Define(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("a layer needs a name");
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int i = 8; i < kCount; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    throw std::length_error("no free layer for \"" + std::string(name) + "\"");
}

}  // namespace engine
