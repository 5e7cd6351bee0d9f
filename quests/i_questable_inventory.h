#pragma once

#include <span>

#include "engine/core/asset.h"

namespace quests {

/// An inventory that tasks can count items in; items are data assets.
class IQuestableInventory {
public:
    virtual ~IQuestableInventory() = default;

    /// The items held, in order; an item may appear several times.
    virtual std::span<const engine::Asset* const> GetItems() const = 0;
    /// True when the inventory holds the item at least once.
    virtual bool ContainsItem(const engine::Asset* item) const = 0;
};

}  // namespace quests
