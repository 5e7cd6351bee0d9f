#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/delegate.h"
#include "framework/game_event.h"
#include "quests/quest_state.h"
#include "quests/quest_type.h"
#include "quests/task.h"

namespace quests {

/// A quest made of tasks. It finishes by itself once every task is complete or optional, or
/// early when its force-end event is raised.
class Quest final : public engine::Asset {
public:
    using Handler = engine::Action<Quest*>;

    using engine::Asset::Asset;

    std::string questName;
    std::string description;
    const quests::QuestType* questType = nullptr;
    /// A second public slot for the type; like questType, nothing reads it.
    const quests::QuestType* QuestType = nullptr;
    /// In order; a task shared by several quests shares its state with them.
    std::vector<Task*> tasks;
    /// Optional: a raise while the quest runs finishes it at once.
    framework::GameEvent* _onQuestForceEnd = nullptr;

    /// The authored quest name (the asset's own name is engine::Asset::Name()).
    const std::string& Name() const { return questName; }
    /// The authored description.
    const std::string& Description() const { return description; }
    /// The tasks, in order.
    std::span<Task* const> Tasks() const { return tasks; }
    /// The run-time state.
    QuestState State() const { return state; }
    /// True when the state is Success.
    bool IsCompleted() const { return state == QuestState::Success; }
    /// True when the state is Failed.
    bool IsFailed() const { return state == QuestState::Failed; }
    /// True when the state is InProgress.
    bool IsActive() const { return state == QuestState::InProgress; }

    /// Adds a handler of the quest's update notification.
    void AddOnQuestUpdated(Handler handler) { OnQuestUpdated.push_back(handler); }
    /// Removes the first equal handler, if any.
    void RemoveOnQuestUpdated(Handler handler);

    /// Returns to InProgress, follows the force-end event and starts every task.
    void StartQuest();
    /// The mean of the tasks' progress, optional ones included, clamped to 0..1.
    float GetProgress() const;

private:
    void OnTaskUpdated(Task* task);
    void FinishQuest();
    bool AllTasksDone() const;

    std::vector<Handler> OnQuestUpdated;
    QuestState state = QuestState::InProgress;
    // Kept between updates so that a running quest's updates allocate nothing.
    std::vector<Handler> snapshot_;
    bool notifying_ = false;
    std::string line_;
};

}  // namespace quests
