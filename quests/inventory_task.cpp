/*
 * Counts the inventory's entries that are the required item and reports the result through the
 * base task's update.
 */
#include "quests/inventory_task.h"

#include <algorithm>

namespace quests {

void InventoryTask::StartTask(Handler handler) {
    Task::StartTask(handler);
    UpdateTask();
}

void InventoryTask::UpdateTask() {
    const auto items = _inventory->GetItems();
    currentUnit = static_cast<int32_t>(std::count(items.begin(), items.end(), _requiredItem));
    OnTaskUpdated();
}

}  // namespace quests
