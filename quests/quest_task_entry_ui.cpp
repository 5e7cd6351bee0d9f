/*
 * Fills a task row once from the task's current values.
 */
#include "quests/quest_task_entry_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "quests/progress_text.h"

namespace quests {

void QuestTaskEntryUI::SetTask(Task* task) {
    _task = task;
    // Set on every call, so a row reused for an unfinished task loses the completed colour.
    icon->color = taskInProgressColor;
    nameLabel->SetText(task->Name());
    const float progress = task->GetProgress();
    text_.clear();
    AppendProgressPercent(text_, progress);
    progressLabel->SetText(text_);
    if (progress >= 1.0f) icon->color = taskCompletedColor;
}

}  // namespace quests
