#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/asset.h"
#include "quests/i_questable_inventory.h"

namespace quests {

/// An inventory asset holding an authored list of items.
class AbstractInventory : public engine::Asset, public IQuestableInventory {
public:
    /// Authored items, in order; duplicates count separately.
    std::vector<const engine::Asset*> _items;

    /// The authored items.
    std::span<const engine::Asset* const> GetItems() const override { return _items; }
    /// True when _items holds the item.
    bool ContainsItem(const engine::Asset* item) const override {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

protected:
    using engine::Asset::Asset;
};

}  // namespace quests
