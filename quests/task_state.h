#pragma once

namespace quests {

/// Where a task stands.
enum class TaskState { Inactive = 0, InProgress = 1, Failed = 2, Success = 3 };

}  // namespace quests
