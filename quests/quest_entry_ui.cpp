/*
 * Shows one quest and keeps the quest on display (quest_) apart from the one subscribed to
 * (followed_). SetEntry, ShowProgress and ShowTasks each drop the subscription, change their state
 * and then call Follow, which subscribes again only while progress or tasks are shown. Updates of
 * the quest come back through OnQuestUpdated, which rewrites the percentage and rebuilds the task
 * rows.
 */
#include "quests/quest_entry_ui.h"

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/ui/entry_view_shell.h"
#include "quests/progress_text.h"

namespace quests {

void QuestEntryUI::Awake() {
    if (toggle) {
        toggle->onValueChanged.AddListener(
            engine::Action<bool>::Of<&QuestEntryUI::OnToggleValueChanged>(this));
    }
}

void QuestEntryUI::OnDestroy() {
    if (toggle) {
        toggle->onValueChanged.RemoveListener(
            engine::Action<bool>::Of<&QuestEntryUI::OnToggleValueChanged>(this));
    }
    StopFollowing();
}

void QuestEntryUI::OnToggleValueChanged(bool isOn) {
    if (isOn && onClickedCallback) (*onClickedCallback)();
}

void QuestEntryUI::SetEntry(Quest* entry) {
    StopFollowing();
    quest_ = entry;
    // SetTasks clears the rows too, but it runs only while showTasks_ is on; this call drops the
    // previous quest's rows in the other case.
    RemoveTaskRows();
    if (titleText) titleText->SetText(entry->Name());
    if (entryText) entryText->SetText(entry->Description());
    Follow();
    if (showTasks_) SetTasks(entry->Tasks());
}

void QuestEntryUI::SetTasks(std::span<Task* const> questTasks) {
    RemoveTaskRows();
    for (Task* task : questTasks) {
        engine::SceneObject& copy = framework::MakeEntryViewShell(*taskTemplate, *taskContainer);
        QuestTaskEntryUI& row = makeTaskRow(copy);
        copy.SetActive(true);
        row.SetTask(task);
    }
}

void QuestEntryUI::ShowProgress(bool show) {
    StopFollowing();
    showProgress_ = show;
    progressText->SetEnabled(show);
    Follow();
}

void QuestEntryUI::ShowTasks(bool show) {
    StopFollowing();
    showTasks_ = show;
    Follow();
}

void QuestEntryUI::OnQuestUpdated(Quest* quest) {
    if (showProgress_) WriteProgress(*quest);
    if (showTasks_) SetTasks(quest->Tasks());
}

void QuestEntryUI::RemoveTaskRows() {
    // Last to first, and at once: each destroy takes the row out of the children there and then.
    const auto& rows = taskContainer->Object().Children();
    while (!rows.empty()) GetApp().DestroyImmediate(*rows.back());
}

// Overwrites followed_, so StopFollowing must run first, or the handler on the earlier quest could
// no longer be removed.
void QuestEntryUI::Follow() {
    if ((!showProgress_ && !showTasks_) || !quest_) return;
    followed_ = quest_;
    followed_->AddOnQuestUpdated(Quest::Handler::Of<&QuestEntryUI::OnQuestUpdated>(this));
    if (showProgress_) WriteProgress(*followed_);
}

void QuestEntryUI::StopFollowing() {
    if (!followed_) return;
    followed_->RemoveOnQuestUpdated(Quest::Handler::Of<&QuestEntryUI::OnQuestUpdated>(this));
    followed_ = nullptr;
}

void QuestEntryUI::WriteProgress(const Quest& quest) {
    // The percentage is appended, so without clearing, "33.3%" followed by "66.7%" would read
    // "33.3%66.7%".
    text_.clear();
    AppendProgressPercent(text_, quest.GetProgress());
    progressText->SetText(text_);
}

}  // namespace quests
