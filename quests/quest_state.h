#pragma once

namespace quests {

/// Where a quest stands; every quest starts out InProgress, started or not.
enum class QuestState { InProgress = 0, Failed = 1, Success = 2 };

}  // namespace quests
