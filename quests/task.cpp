#include "quests/task.h"

#include <algorithm>

namespace quests {

float Task::GetProgress() const {
    return std::clamp(static_cast<float>(currentUnit) / static_cast<float>(maxUnit), 0.0f, 1.0f);
}

void Task::StartTask(Handler handler) {
    currentUnit = 0;
    _taskUpdated.push_back(handler);
    // Bound through the base pointer so the most derived UpdateTask runs.
    _onTaskUpdateEvent->AddListener(engine::Action<>::Of<&Task::UpdateTask>(this));
    if (_onTaskForceEnd) {
        _onTaskForceEnd->AddListener(engine::Action<>::Of<&Task::EndTask>(this));
    }
    state = TaskState::InProgress;
}

void Task::UpdateTask() {
    ++currentUnit;
    OnTaskUpdated();
}

void Task::OnTaskUpdated() {
    if (IsCompleted()) {
        EndTask();
    } else {
        NotifyHandlers();
    }
}

void Task::EndTask() {
    _onTaskUpdateEvent->RemoveListener(engine::Action<>::Of<&Task::UpdateTask>(this));
    if (_onTaskForceEnd) {
        _onTaskForceEnd->RemoveListener(engine::Action<>::Of<&Task::EndTask>(this));
    }
    state = IsCompleted() ? TaskState::Success : TaskState::Failed;
    NotifyHandlers();
}

void Task::NotifyHandlers() {
    // A handler may restart the task and so grow the list: call the handlers present now. The
    // list only ever grows, so the first n entries stay those handlers.
    const size_t n = _taskUpdated.size();
    for (size_t i = 0; i < n; ++i) {
        const Handler handler = _taskUpdated[i];
        handler(this);
    }
}

}  // namespace quests
