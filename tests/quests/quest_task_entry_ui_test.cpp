/*
 * Checks how a quest task row turns a task into a name, a percentage and an icon colour. The
 * fixture builds one row in a headless scene and wires its labels and icon by hand. Each test
 * brings a task to a known unit count, hands it to SetTask and reads the row at once, without
 * running a frame.
 */
#include "quests/quest_task_entry_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/app.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "quests/inventory_example.h"
#include "quests/inventory_item.h"
#include "quests/inventory_task.h"
#include "quests/task.h"

namespace quests::testing {
namespace {

constexpr engine::Color kInProgress{1.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kCompleted{0.0f, 1.0f, 0.0f, 1.0f};

// StartTask takes a handler, but these tests read the row and not the notifications.
void IgnoreUpdate(Task*) {}

// A task row with its name and progress labels and its icon, in a running scene.
class QuestTaskEntryUITest : public ::testing::Test {
protected:
    QuestTaskEntryUITest() {
        app().RegisterScene("S", [](engine::Scene&) {});
        app().LoadSceneNow("S");
        engine::Scene& scene = *app().ActiveScene();
        engine::SceneObject& object = scene.CreateObject("Row");
        row_ = &object.AddComponent<QuestTaskEntryUI>();
        row_->nameLabel = &scene.CreateObject("Name", &object).AddComponent<engine::Text>();
        row_->progressLabel = &scene.CreateObject("Progress", &object).AddComponent<engine::Text>();
        row_->icon = &scene.CreateObject("Icon", &object).AddComponent<engine::Image>();
        row_->taskInProgressColor = kInProgress;
        row_->taskCompletedColor = kCompleted;
    }

    engine::App& app() { return driver_.GetApp(); }

    // Starts the task, which advances on its own raise, and raises it units times.
    static void Advance(Task& task, int units) {
        // Set before the start, which is when a task begins to follow its update event.
        task._onTaskUpdateEvent = &task;
        task.StartTask(Task::Handler::Of<&IgnoreUpdate>());
        for (int i = 0; i < units; ++i) task.Raise();
    }

    engine::HeadlessDriver driver_;
    QuestTaskEntryUI* row_ = nullptr;
};

struct ProgressCase {
    int units;
    int maxUnit;
    const char* text;
    bool complete;
};

TEST_F(QuestTaskEntryUITest, ShowsNamePercentWithAtMostOneDecimalAndTheColourOfItsState) {
    // All cases go through the same row, and finished ones are followed by unfinished ones. The
    // colour must therefore also change back: 3 of 3 shows as completed, then 2 of 3 as in
    // progress.
    const ProgressCase cases[] = {
        {0, 3, "0%", false},
        {1, 3, "33.3%", false},
        {3, 3, "100%", true},
        {2, 3, "66.7%", false},
        {2, 4, "50%", false},
        // Exact binary ties (12.25, 0.25): half away from zero, not to even.
        {49, 400, "12.3%", false},
        {1, 400, "0.3%", false},
        {1, 1, "100%", true},
        {1, 8, "12.5%", false},
    };
    for (const ProgressCase& c : cases) {
        std::string what = std::to_string(c.units);
        what.append(" of ").append(std::to_string(c.maxUnit));
        Task task;
        task.taskName = what;
        task.maxUnit = c.maxUnit;
        Advance(task, c.units);
        row_->SetTask(&task);
        EXPECT_EQ(row_->GetTask(), &task) << what;
        EXPECT_EQ(row_->nameLabel->GetText(), what);
        EXPECT_EQ(row_->progressLabel->GetText(), c.text) << what;
        EXPECT_EQ(row_->icon->color, c.complete ? kCompleted : kInProgress) << what;
    }
}

TEST_F(QuestTaskEntryUITest, MoreUnitsThanNeededShowAsComplete) {
    InventoryItem spanner;
    InventoryExample bag;
    // The same item is listed three times and counts as three units against a maximum of two, so
    // an uncapped label would read 150%.
    bag._items = {&spanner, &spanner, &spanner};
    InventoryTask task;
    task.maxUnit = 2;
    task._inventory = &bag;
    task._requiredItem = &spanner;
    task._onTaskUpdateEvent = &task;
    task.StartTask(Task::Handler::Of<&IgnoreUpdate>());
    // No raise was needed: the inventory task has counted the items by the time StartTask returns.
    ASSERT_EQ(task.CurrentUnit(), 3);
    row_->SetTask(&task);
    EXPECT_EQ(row_->progressLabel->GetText(), "100%");
    EXPECT_EQ(row_->icon->color, kCompleted);
}

TEST_F(QuestTaskEntryUITest, ARowIsASnapshotUntilItIsSetAgain) {
    Task task;
    task.maxUnit = 2;
    Advance(task, 0);
    row_->SetTask(&task);
    // These two raises complete the task, yet the row keeps the text and colour it took at
    // SetTask.
    task.Raise();
    task.Raise();
    EXPECT_EQ(row_->progressLabel->GetText(), "0%");
    EXPECT_EQ(row_->icon->color, kInProgress);
    // Passing the same task again is enough to refresh the row, so SetTask must not skip a task it
    // already holds.
    row_->SetTask(&task);
    EXPECT_EQ(row_->progressLabel->GetText(), "100%");
    EXPECT_EQ(row_->icon->color, kCompleted);
}

}  // namespace
}  // namespace quests::testing
