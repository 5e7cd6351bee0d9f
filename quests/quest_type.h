#pragma once

#include "engine/core/asset.h"
#include "engine/core/color.h"

namespace quests {

/// A category of quests with its colour; authored for the views, not read by the quest logic.
class QuestType final : public engine::Asset {
public:
    using engine::Asset::Asset;

    engine::Color color;

    /// The authored colour.
    engine::Color Color() const { return color; }
};

}  // namespace quests
