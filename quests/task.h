#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/game_event.h"
#include "quests/task_state.h"

namespace quests {

/// A task counts units of progress up to maxUnit. It is itself an event, so a task that names
/// itself as its update event advances each time it is raised.
class Task : public framework::GameEvent {
public:
    using Handler = engine::Action<Task*>;

    using framework::GameEvent::GameEvent;

    std::string taskName;
    std::string description;
    /// Expected to be at least 1.
    int32_t maxUnit = 1;
    /// Required: each raise while the task runs advances it.
    framework::GameEvent* _onTaskUpdateEvent = nullptr;
    /// Optional: a raise while the task runs ends it at once.
    framework::GameEvent* _onTaskForceEnd = nullptr;
    /// An optional task never blocks the completion of its quest.
    bool _optional = false;

    /// The authored task name (the asset's own name is engine::Asset::Name()).
    const std::string& Name() const { return taskName; }
    /// The authored description.
    const std::string& Description() const { return description; }
    /// Units needed.
    int32_t MaxUnit() const { return maxUnit; }
    /// Units done so far.
    int32_t CurrentUnit() const { return currentUnit; }
    /// The run-time state.
    TaskState State() const { return state; }
    /// True when the progress has reached 1.
    bool IsCompleted() const { return GetProgress() >= 1.0f; }
    /// True when the task ended short of its maximum.
    bool IsFailed() const { return state == TaskState::Failed; }
    /// True while the progress is below 1, whatever the state.
    bool IsActive() const { return GetProgress() < 1.0f; }
    /// The authored optional flag.
    bool Optional() const { return _optional; }
    /// currentUnit / maxUnit, clamped to 0..1.
    float GetProgress() const;

    /// Resets the units, adds the handler (earlier ones stay) and follows the update and
    /// force-end events.
    virtual void StartTask(Handler handler);
    /// Advances by one unit and notifies.
    virtual void UpdateTask();

protected:
    /// Ends the task once complete, otherwise notifies the handlers of the update.
    void OnTaskUpdated();

    int32_t currentUnit = 0;

private:
    void EndTask();
    void NotifyHandlers();

    std::vector<Handler> _taskUpdated;
    TaskState state = TaskState::Inactive;
};

}  // namespace quests
