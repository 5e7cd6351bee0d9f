#pragma once

#include "quests/abstract_inventory.h"

namespace quests {

/// The plain inventory kind: an authored list of items and nothing more.
class InventoryExample final : public AbstractInventory {
public:
    using AbstractInventory::AbstractInventory;
};

}  // namespace quests
