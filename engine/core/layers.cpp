#include "engine/core/layers.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Layers are named for the whole program, and apps on other threads may name one at the same
// moment: every look at the table holds the lock. A name, once given, never changes.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    std::lock_guard<std::mutex> hold(Lock());
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    std::lock_guard<std::mutex> hold(Lock());
    return Names()[layer];
}

int Layers::Define(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("a layer needs a name");
    std::lock_guard<std::mutex> hold(Lock());
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    for (int i = 8; i < kCount; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    throw std::length_error("no free layer for \"" + std::string(name) + "\"");
}

}  // namespace engine
