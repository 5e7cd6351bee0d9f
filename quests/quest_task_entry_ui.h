#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "quests/task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quests {

/// One task row of a quest entry: the task's name, its progress as a percentage and an icon
/// coloured by whether the task is complete. A snapshot: later updates of the task are not shown.
class QuestTaskEntryUI final : public engine::Component {
public:
    engine::Text* nameLabel = nullptr;
    engine::Text* progressLabel = nullptr;
    engine::Image* icon = nullptr;
    engine::Color taskInProgressColor;
    engine::Color taskCompletedColor;

    /// Shows the task's name and progress ("33.3%"), and the completed colour once it is complete.
    void SetTask(Task* task);
    /// The task shown, or nullptr before SetTask.
    Task* GetTask() const { return _task; }

private:
    Task* _task = nullptr;
    std::string text_;
};

}  // namespace quests
