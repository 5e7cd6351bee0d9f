#pragma once

namespace engine {

class RectTransform;

/// Rebuilds layouts on demand, for code that needs sizes and positions in the same frame.
class LayoutRebuilder {
public:
    /// Rebuilds every enabled layout group on the object and below, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
