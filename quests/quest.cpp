/*
 * Runs a quest from start to finish. StartQuest resets the state and gives each task OnTaskUpdated
 * as its handler. Each update then checks whether the quest is done, finishes it if so and only
 * afterwards notifies the subscribers, who therefore see the final state. The force-end event
 * calls FinishQuest directly, without that notification.
 */
#include "quests/quest.h"

#include <algorithm>

#include "engine/core/log.h"

namespace quests {

void Quest::RemoveOnQuestUpdated(Handler handler) {
    const auto it = std::find(OnQuestUpdated.begin(), OnQuestUpdated.end(), handler);
    if (it != OnQuestUpdated.end()) OnQuestUpdated.erase(it);
}

void Quest::StartQuest() {
    state = QuestState::InProgress;
    if (_onQuestForceEnd) {
        _onQuestForceEnd->AddListener(engine::Action<>::Of<&Quest::FinishQuest>(this));
    }
    // An InventoryTask counts and notifies within its StartTask, so updates can arrive before this
    // loop ends; the state and the listener are therefore set first.
    for (Task* task : tasks) task->StartTask(Task::Handler::Of<&Quest::OnTaskUpdated>(this));
}

float Quest::GetProgress() const {
    float sum = 0.0f;
    for (const Task* task : tasks) sum += task->GetProgress();
    // Two tasks at 1.0 and 0.5 give 0.75. The division needs at least one task.
    return std::clamp(sum / static_cast<float>(tasks.size()), 0.0f, 1.0f);
}

void Quest::OnTaskUpdated(Task* task) {
    line_.assign("Quest: ").append(questName).append(" Task: ").append(task->Name());
    engine::Log::Info(line_.append(" has been updated!"));

    if (AllTasksDone()) FinishQuest();
    line_.assign("Quest: ").append(questName);
    engine::Log::Info(line_.append(" has been updated!"));
    // The manager unsubscribes while being notified: call the handlers present now, from a
    // buffer kept for it (a nested update, which is rare, takes a copy of its own).
    if (notifying_) {
        const std::vector<Handler> handlers = OnQuestUpdated;
        for (const Handler& handler : handlers) handler(this);
        return;
    }
    notifying_ = true;
    snapshot_.assign(OnQuestUpdated.begin(), OnQuestUpdated.end());
    for (size_t i = 0; i < snapshot_.size(); ++i) snapshot_[i](this);
    notifying_ = false;
}

void Quest::FinishQuest() {
    line_.assign("Quest: ").append(questName);
    engine::Log::Info(line_.append(" has been finished!"));
    if (_onQuestForceEnd) {
        _onQuestForceEnd->RemoveListener(engine::Action<>::Of<&Quest::FinishQuest>(this));
    }
    // A forced end while a required task is still open gives Failed; open optional tasks do not
    // prevent Success.
    state = AllTasksDone() ? QuestState::Success : QuestState::Failed;
}

bool Quest::AllTasksDone() const {
    return std::all_of(tasks.begin(), tasks.end(),
                       [](const Task* task) { return task->IsCompleted() || task->Optional(); });
}

}  // namespace quests
