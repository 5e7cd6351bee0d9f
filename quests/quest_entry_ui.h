#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "quests/quest.h"
#include "quests/quest_selection.h"
#include "quests/quest_task_entry_ui.h"
#include "quests/task.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace quests {

/// The view of one quest in a quest list: its title and description, optionally one row per
/// task, and a toggle that calls onClickedCallback when it is turned on. It can also show the
/// quest's progress and keep it current while shown.
class QuestEntryUI final : public engine::Component {
public:
    /// Optional.
    engine::Text* titleText = nullptr;
    /// Optional; shows the description.
    engine::Text* entryText = nullptr;
    /// Needed once ShowProgress is used.
    engine::Text* progressText = nullptr;
    /// Authored for the look; nothing here uses it.
    engine::Image* image = nullptr;
    /// Optional: turning it on calls onClickedCallback.
    engine::Toggle* toggle = nullptr;
    /// Every child of it is a task row, removed by SetEntry and SetTasks.
    engine::RectTransform* taskContainer = nullptr;
    /// The model of a task row; it must not sit under taskContainer.
    engine::SceneObject* taskTemplate = nullptr;
    /// Stands for the task row's prefab: gives a fresh inactive object under taskContainer, named
    /// and sized like taskTemplate, the row's components and children and returns its row.
    std::function<QuestTaskEntryUI&(engine::SceneObject& copy)> makeTaskRow;

    /// Called when the toggle turns on; set by the list that shows this entry.
    std::optional<engine::Action<>> onClickedCallback;
    /// What the list's click action announces; the action points here.
    QuestSelection selection;

    /// Shows a quest: removes the task rows, writes the title and description where their labels
    /// are set, and follows the new quest instead of the old one while progress or tasks are
    /// shown.
    void SetEntry(Quest* entry);
    /// Replaces the task rows by one copy of taskTemplate per task, in order, as the last
    /// children of taskContainer.
    void SetTasks(std::span<Task* const> questTasks);
    /// Shows or hides progressText. While shown it reads the quest's progress ("66.7%") and is
    /// rewritten on each update of the quest.
    void ShowProgress(bool show);
    /// An addition for lists that always show their quests' tasks: while on, SetEntry lists the
    /// new quest's tasks and each update of the quest lists them again (rows are snapshots).
    void ShowTasks(bool show);

    /// The quest shown, or nullptr before SetEntry.
    Quest* GetQuest() const { return quest_; }

protected:
    void Awake() override;
    /// Stops following the toggle and the quest, which may outlive this entry.
    void OnDestroy() override;

private:
    void OnToggleValueChanged(bool isOn);
    void OnQuestUpdated(Quest* quest);
    void RemoveTaskRows();
    void Follow();
    void StopFollowing();
    void WriteProgress(const Quest& quest);

    Quest* quest_ = nullptr;
    Quest* followed_ = nullptr;
    bool showProgress_ = false;
    bool showTasks_ = false;
    std::string text_;
};

}  // namespace quests
