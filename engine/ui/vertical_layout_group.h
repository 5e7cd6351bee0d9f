#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

/// Lays its children out top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
