#pragma once

#include <string_view>

namespace engine {

/// The project's named layers, 32 at most. Layer 0 is "Default".
class Layers {
public:
    static constexpr int kCount = 32;

    /// The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" when it has none.
    static std::string_view LayerToName(int layer);
    /// Names a layer; the same name twice gives the same layer. Throws when all are taken.
    static int Define(std::string_view name);
};

}  // namespace engine
