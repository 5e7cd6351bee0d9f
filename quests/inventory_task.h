#pragma once

#include "engine/core/asset.h"
#include "quests/abstract_inventory.h"
#include "quests/task.h"

namespace quests {

/// A task whose units are the copies of an item an inventory holds, recounted on every update.
class InventoryTask final : public Task {
public:
    using Task::Task;

    /// The item to count, compared by identity.
    const engine::Asset* _requiredItem = nullptr;
    /// The inventory to count in.
    const AbstractInventory* _inventory = nullptr;

    /// Starts as a task, then counts at once, so an inventory already holding enough ends it.
    void StartTask(Handler handler) override;
    /// Sets the units to the current count and notifies.
    void UpdateTask() override;
};

}  // namespace quests
