#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

/// Lays its children out left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
