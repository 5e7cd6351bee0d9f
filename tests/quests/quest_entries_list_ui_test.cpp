/*
 * Runs quest entries, alone and in a list, inside a headless scene and checks what a player would
 * see: label texts, task rows and the quest announced when a toggle is turned on. The fixture
 * builds three small quests and the objects the entries need, then the tests act through the same
 * paths as the game, by changing the collection, raising tasks or setting toggles. Announcements
 * pass through one shared quest event into a list of names. Much of the checking is about what
 * must stop: an entry given another quest, told to hide something or destroyed may no longer react
 * to what it followed before.
 */
#include "quests/quest_entries_list_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/app.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"
#include "quests/quest.h"
#include "quests/quest_collection.h"
#include "quests/quest_entry_ui.h"
#include "quests/quest_event.h"
#include "quests/quest_task_entry_ui.h"
#include "quests/task.h"

namespace quests::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Names = std::vector<std::string>;

// Writes the name of its row's task when the row is destroyed.
class RowDestroyProbe final : public engine::Component {
public:
    // Set by BuildTaskRow to the row on the same object, so each probe reports the task of its own
    // row. The row must still hold its task when OnDestroy runs.
    const QuestTaskEntryUI* row = nullptr;
    // Points at the fixture's destroyedRows_, which is declared before the driver and therefore
    // outlives the scene.
    Names* log = nullptr;

protected:
    void OnDestroy() override { log->push_back(row->GetTask()->Name()); }
};

// Quests A (tasks a1 of 2 units and a2 of 1), B (b1 of 4) and C (c1 of 1), each task advancing
// on its own raise, in a running scene with a column for a quest list and, outside it, the
// hidden model of a task row. The assets outlive the scene, as assets do.
class QuestListTest : public ::testing::Test {
protected:
    QuestListTest() {
        MakeTask(a1_, "a1", 2);
        MakeTask(a2_, "a2", 1);
        MakeTask(b1_, "b1", 4);
        MakeTask(c1_, "c1", 1);
        MakeQuest(a_, "A", {&a1_, &a2_});
        MakeQuest(b_, "B", {&b1_});
        MakeQuest(c_, "C", {&c1_});
        selected_.AddListener(engine::Action<Quest*>::Of<&QuestListTest::OnSelected>(this));

        // An empty scene is enough, but one has to be loaded before Create, which adds its objects
        // to the active scene.
        app().RegisterScene("S", [](engine::Scene&) {});
        app().LoadSceneNow("S");
        engine::SceneObject& column = Create("Column", nullptr);
        column_ = &column.AddComponent<engine::RectTransform>();
        column_->SetSizeDelta({300, 1000});
        column.AddComponent<engine::VerticalLayoutGroup>();

        taskTemplate_ = &Create("TaskRow", nullptr);
        // Switched off before it gets its components, so that the model itself does not start as a
        // row.
        taskTemplate_->SetActive(false);
        // The copies are later checked for this same size, which shows that they were made from
        // the model.
        taskTemplate_->AddComponent<engine::RectTransform>().SetSizeDelta({300, 40});
        BuildTaskRow(*taskTemplate_);
    }

    static void MakeTask(Task& task, const char* name, int maxUnit) {
        task.taskName = std::string(name);
        task.maxUnit = maxUnit;
        // The task is its own update event, so calling Raise() on it advances it by one unit. It
        // holds a pointer to itself, so it must stay at its address; the fixture keeps the tasks
        // as plain members for that.
        task._onTaskUpdateEvent = &task;
    }
    static void MakeQuest(Quest& quest, const char* name, std::initializer_list<Task*> tasks) {
        quest.questName = std::string(name);
        quest.description = std::string("about ").append(name);
        quest.tasks = tasks;
    }

    engine::App& app() { return driver_.GetApp(); }
    engine::SceneObject& Create(const char* name, engine::SceneObject* parent) {
        return app().ActiveScene()->CreateObject(name, parent);
    }

    // Used for the hidden model and, through makeTaskRow, for every copy of it, so each copy
    // receives labels, an icon and a probe of its own.
    QuestTaskEntryUI& BuildTaskRow(engine::SceneObject& object) {
        auto& row = object.AddComponent<QuestTaskEntryUI>();
        row.nameLabel = &Create("Name", &object).AddComponent<engine::Text>();
        row.progressLabel = &Create("Progress", &object).AddComponent<engine::Text>();
        row.icon = &Create("Icon", &object).AddComponent<engine::Image>();
        auto& probe = object.AddComponent<RowDestroyProbe>();
        probe.row = &row;
        probe.log = &destroyedRows_;
        return row;
    }

    // Fills an inactive object with an entry and its labels, toggle and task container.
    QuestEntryUI& BuildEntry(engine::SceneObject& object) {
        auto& entry = object.AddComponent<QuestEntryUI>();
        entry.titleText = &Create("Title", &object).AddComponent<engine::Text>();
        entry.entryText = &Create("Description", &object).AddComponent<engine::Text>();
        entry.progressText = &Create("Progress", &object).AddComponent<engine::Text>();
        entry.toggle = &Create("Toggle", &object).AddComponent<engine::Toggle>();
        entry.taskContainer = &Create("Tasks", &object).AddComponent<engine::RectTransform>();
        entry.taskTemplate = taskTemplate_;
        // Captures the fixture and not the entry, so the hook remains usable for as long as the
        // fixture lives.
        entry.makeTaskRow = [this](engine::SceneObject& copy) -> QuestTaskEntryUI& {
            return BuildTaskRow(copy);
        };
        return entry;
    }

    // A lone entry, authored further by the test before it starts.
    QuestEntryUI& MakeEntry(const std::function<void(QuestEntryUI&)>& author = {}) {
        engine::SceneObject& object = Create("Entry", nullptr);
        // Kept inactive until everything is wired, because activation is what starts the entry,
        // and the optional author step has to come before that.
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        QuestEntryUI& entry = BuildEntry(object);
        // An empty std::function must not be called, as that throws; the default argument is such
        // an empty one.
        if (author) author(entry);
        object.SetActive(true);
        return entry;
    }

    // The list over quests_, its template entry placed in the column.
    void StartList() {
        engine::SceneObject& entryObject = Create("Entry", &column_->Object());
        entryObject.SetActive(false);
        entryObject.AddComponent<engine::RectTransform>().SetSizeDelta({300, 100});
        QuestEntryUI& entryTemplate = BuildEntry(entryObject);
        entryObject.SetActive(true);

        engine::SceneObject& object = Create("List", nullptr);
        // The list needs its template, container, collection and event in place when it starts, so
        // it too is activated last, after the template entry has been made ready.
        object.SetActive(false);
        list_ = &object.AddComponent<QuestEntriesListUI>();
        list_->template_ = &entryTemplate;
        list_->container = column_;
        list_->questsCollection = &quests_;
        list_->questSelectedEvent = &selected_;
        // Builds the parts of every further entry the list needs, when there are more quests than
        // entries to show them.
        list_->makeCopy = [this](engine::SceneObject& copy) -> QuestEntryUI& {
            return BuildEntry(copy);
        };
        object.SetActive(true);
    }

    std::vector<QuestEntryUI*> ShownEntries() const {
        std::vector<QuestEntryUI*> out;
        // Generated entries that are switched off are passed over, so the result can be compared
        // directly with the quests expected on screen.
        for (QuestEntryUI* entry : list_->GeneratedTemplates())
            if (entry->Object().ActiveSelf()) out.push_back(entry);
        return out;
    }

    // Each row of an entry as "task progress", in child order.
    static Names Rows(const QuestEntryUI& entry) {
        Names out;
        for (const engine::SceneObject* child : entry.taskContainer->Object().Children()) {
            // Used without a null check: the container may hold nothing but task rows.
            const auto* row = child->GetComponent<QuestTaskEntryUI>();
            std::string text = row->nameLabel->GetText();
            text.append(" ").append(row->progressLabel->GetText());
            out.push_back(text);
        }
        return out;
    }

    void OnSelected(Quest* quest) {
        selectedNames_.push_back(quest->Name());
        // The name is recorded before the hook runs, so it is kept even when the hook destroys the
        // entry that raised the event.
        if (onSelected_) onSelected_();
    }

    Task a1_;
    Task a2_;
    Task b1_;
    Task c1_;
    // The text in braces differs from questName, which MakeQuest sets to "A"; the announcements
    // recorded through Name() use the latter.
    Quest a_{"quest_a"};
    Quest b_{"quest_b"};
    Quest c_{"quest_c"};
    QuestCollection quests_;
    QuestEvent selected_;
    Names selectedNames_;
    std::function<void()> onSelected_;
    Names destroyedRows_;
    engine::LogCapture logs_;
    // Declared after the tasks, quests, collection and event. Members are destroyed in reverse
    // order, so the app and its scene go first, while everything their components point to still
    // exists.
    engine::HeadlessDriver driver_;
    engine::RectTransform* column_ = nullptr;
    engine::SceneObject* taskTemplate_ = nullptr;
    QuestEntriesListUI* list_ = nullptr;
};

TEST_F(QuestListTest, TurningAnEntryOnAnnouncesItsQuestOnceAndTurningItOffNothing) {
    quests_.baseCollection = {&a_, &b_};
    StartList();
    const std::vector<QuestEntryUI*> entries = ShownEntries();
    ASSERT_EQ(entries.size(), 2u);
    entries[1]->toggle->SetIsOn(true);
    EXPECT_THAT(selectedNames_, ElementsAre("B"));
    entries[1]->toggle->SetIsOn(false);
    EXPECT_THAT(selectedNames_, ElementsAre("B"));
    entries[0]->toggle->SetIsOn(true);
    EXPECT_THAT(selectedNames_, ElementsAre("B", "A"));
}

// One change to the collection and the quest names expected afterwards. The steps build on each
// other, so their order cannot be altered without new expectations.
struct ListStep {
    const char* what;
    std::function<void()> change;
    Names shown;
};

TEST_F(QuestListTest, AfterEachChangeEveryEntryShowsAndAnnouncesTheQuestNowInIt) {
    quests_.baseCollection = {&a_, &b_};
    StartList();
    // The collection runs through [A, B], [B], [C, B], [C, A] and [C, A, B]. Entries get different
    // quests along the way, so a toggle still bound to its former quest would announce the wrong
    // name.
    const ListStep steps[] = {
        {"as authored", [] {}, {"A", "B"}},
        {"remove A", [this] { quests_.Remove(&a_); }, {"B"}},
        {"insert C first", [this] { quests_.Insert(0, &c_); }, {"C", "B"}},
        {"replace B by A", [this] { quests_.SetAt(1, &a_); }, {"C", "A"}},
        {"add B, on a new copy", [this] { quests_.Add(&b_); }, {"C", "A", "B"}},
    };
    for (const ListStep& step : steps) {
        step.change();
        Names shown;
        // Drops the names of the step before, so the comparison below covers this step alone.
        selectedNames_.clear();
        for (QuestEntryUI* entry : ShownEntries()) {
            std::string text = entry->titleText->GetText();
            text.append(": ").append(entry->entryText->GetText());
            shown.push_back(text);
            entry->toggle->SetIsOn(true);
            // Turned off again so that the next step can turn it on afresh. Turning off announces
            // nothing, hence one name per entry.
            entry->toggle->SetIsOn(false);
        }
        Names expected;
        for (const std::string& name : step.shown) {
            std::string text = name;
            text.append(": about ").append(name);
            expected.push_back(text);
        }
        EXPECT_EQ(shown, expected) << step.what;
        EXPECT_EQ(selectedNames_, step.shown) << step.what;
    }
}

TEST_F(QuestListTest, SetTasksReplacesTheRowsByOneCopyPerTaskInOrder) {
    a_.StartQuest();
    // One of the two units of a1, which gives the 50% expected in its row.
    a1_.Raise();
    QuestEntryUI& entry = MakeEntry();
    entry.SetEntry(&a_);
    entry.SetTasks(a_.Tasks());
    EXPECT_THAT(Rows(entry), ElementsAre("a1 50%", "a2 0%"));
    for (const engine::SceneObject* row : entry.taskContainer->Object().Children()) {
        EXPECT_TRUE(row->ActiveInHierarchy());
        EXPECT_EQ(row->Name(), "TaskRow");
        EXPECT_EQ(row->GetComponent<engine::RectTransform>()->SizeDelta(),
                  (engine::Vector2{300, 40}));
    }
    EXPECT_FALSE(taskTemplate_->ActiveSelf());

    entry.SetTasks(b_.Tasks());
    EXPECT_THAT(Rows(entry), ElementsAre("b1 0%"));
    // SetTasks changes the rows alone: the entry lists the tasks of B while its quest is still A.
    EXPECT_EQ(entry.GetQuest(), &a_);
}

TEST_F(QuestListTest, SetEntryRemovesTheTaskRowsAtOnceFromTheLastToTheFirst) {
    QuestEntryUI& entry = MakeEntry();
    entry.SetEntry(&a_);
    entry.SetTasks(a_.Tasks());
    // A copy of the child list, because the container's own list is empty once the rows are gone.
    const std::vector<engine::SceneObject*> rows = entry.taskContainer->Object().Children();
    ASSERT_EQ(rows.size(), 2u);

    entry.SetEntry(&b_);
    // No frame has run.
    EXPECT_THAT(entry.taskContainer->Object().Children(), IsEmpty());
    // The destroyed rows can still be asked because their memory is released only when a frame
    // runs, so no frame may be run before this point.
    for (const engine::SceneObject* row : rows) EXPECT_TRUE(row->IsDestroyed());
    EXPECT_THAT(destroyedRows_, ElementsAre("a2", "a1"));
    EXPECT_EQ(entry.GetQuest(), &b_);
    EXPECT_EQ(entry.titleText->GetText(), "B");
}

TEST_F(QuestListTest, ShownProgressFollowsOnlyTheCurrentQuestUntilHiddenOrDestroyed) {
    a_.StartQuest();
    b_.StartQuest();
    QuestEntryUI& entry = MakeEntry();
    engine::Text& label = *entry.progressText;
    entry.SetEntry(&a_);
    EXPECT_EQ(label.GetText(), "");

    entry.ShowProgress(true);
    EXPECT_TRUE(label.Enabled());
    EXPECT_EQ(label.GetText(), "0%");
    a1_.Raise();
    // The quest averages its tasks: a1 at 50% and a2 at 0% give 25%. Counting units would give one
    // of three, 33%.
    EXPECT_EQ(label.GetText(), "25%");

    // Changing the quest refreshes the label at once and moves the listening from A to B, without
    // another call to ShowProgress.
    entry.SetEntry(&b_);
    EXPECT_EQ(label.GetText(), "0%");
    a1_.Raise();  // A at 50%: no longer followed
    EXPECT_EQ(label.GetText(), "0%");
    b1_.Raise();
    EXPECT_EQ(label.GetText(), "25%");

    entry.ShowProgress(false);
    EXPECT_FALSE(label.Enabled());
    b1_.Raise();
    // Hidden progress is not kept up to date: B is at two of four units, but the text stays until
    // ShowProgress(true) writes the current 50%.
    EXPECT_EQ(label.GetText(), "25%");
    entry.ShowProgress(true);
    EXPECT_EQ(label.GetText(), "50%");

    // Destroys the entry component alone. The label sits on another object and lives on, so it can
    // show that B's third unit, 75%, is no longer written.
    app().DestroyImmediate(entry);
    b1_.Raise();
    a2_.Raise();
    EXPECT_EQ(label.GetText(), "50%");
}

TEST_F(QuestListTest, ShownTasksAreListedForEachQuestShownAndAfterEachOfItsUpdates) {
    a_.StartQuest();
    b_.StartQuest();
    QuestEntryUI& entry = MakeEntry();
    // Asked for before any quest is set: from then on SetEntry lists the tasks by itself, with no
    // call to SetTasks.
    entry.ShowTasks(true);
    entry.SetEntry(&a_);
    EXPECT_THAT(Rows(entry), ElementsAre("a1 0%", "a2 0%"));
    a1_.Raise();
    EXPECT_THAT(Rows(entry), ElementsAre("a1 50%", "a2 0%"));
    // Tasks alone follow the quest without writing its progress.
    EXPECT_EQ(entry.progressText->GetText(), "");

    entry.SetEntry(&b_);
    EXPECT_THAT(Rows(entry), ElementsAre("b1 0%"));
    a1_.Raise();  // A no longer followed
    EXPECT_THAT(Rows(entry), ElementsAre("b1 0%"));

    // Turning the tasks off stops the updates but leaves the present rows standing, out of date.
    // The next SetEntry clears them and lists none.
    entry.ShowTasks(false);
    b1_.Raise();
    EXPECT_THAT(Rows(entry), ElementsAre("b1 0%"));
    entry.SetEntry(&a_);
    EXPECT_THAT(Rows(entry), IsEmpty());
}

TEST_F(QuestListTest, AnEntryDestroyedByItsOwnSelectionNoLongerAnswersItsToggle) {
    QuestEntryUI& entry = MakeEntry();
    entry.SetEntry(&a_);
    entry.selection = {&selected_, &a_};
    // The callback points into the entry's own selection member, so it must not be called once the
    // entry is gone. The toggle is on a child object and survives, which makes a late call
    // possible.
    entry.onClickedCallback = engine::Action<>::Of<&QuestSelection::Raise>(&entry.selection);
    engine::Toggle& toggle = *entry.toggle;
    // The entry is destroyed in the middle of its own toggle's notification, while the
    // announcement is still being delivered.
    onSelected_ = [&] { app().DestroyImmediate(entry); };

    toggle.SetIsOn(true);
    EXPECT_THAT(selectedNames_, ElementsAre("A"));
    // Tried twice, before and after the frame that releases the memory, since a leftover listener
    // could go unnoticed while the old memory is still there.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    driver_.RunFrames(1);  // the entry's memory goes
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_THAT(selectedNames_, ElementsAre("A"));
}

TEST_F(QuestListTest, AnEntryWithoutOptionalPartsShowsItsQuestAndDoesNothingOnTheToggle) {
    engine::Toggle* loose = nullptr;
    QuestEntryUI& entry = MakeEntry([&](QuestEntryUI& e) {
        e.titleText = nullptr;
        e.entryText = nullptr;
        // Keeps hold of the toggle that the entry is made to forget, so that it can still be
        // switched below.
        loose = e.toggle;
        e.toggle = nullptr;
        // Callback and selection are both complete, so C would be announced if the entry had still
        // been tied to the toggle.
        e.onClickedCallback = engine::Action<>::Of<&QuestSelection::Raise>(&e.selection);
        e.selection = {&selected_, &c_};
    });
    entry.SetEntry(&b_);
    EXPECT_EQ(entry.GetQuest(), &b_);
    loose->SetIsOn(true);
    EXPECT_THAT(selectedNames_, IsEmpty());
    // Tearing down the whole object has to cope with the absent parts too, not only showing a
    // quest.
    app().DestroyImmediate(entry.Object());
}

}  // namespace
}  // namespace quests::testing
