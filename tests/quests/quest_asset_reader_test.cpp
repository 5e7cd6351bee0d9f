/*
 * Checks that a quest file in JSON becomes linked assets in a database, and that a faulty one
 * stops with a single exact message. GoodFile() is the common base: one test reads it whole and
 * follows its links, another breaks a copy in one way per case. The last test loads a real quest
 * file beside the shared assets and plays it through. In both settings the outside assets must be
 * in the database before the read, because links are resolved by name against it.
 */
#include "quests/quest_asset_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "framework/game_event.h"
#include "quests/inventory_example.h"
#include "quests/inventory_item.h"
#include "quests/inventory_task.h"
#include "quests/quest.h"
#include "quests/quest_collection.h"
#include "quests/quest_event.h"
#include "quests/quest_type.h"
#include "quests/task.h"

namespace quests::testing {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// Every kind of section and member, linked within the file and to "_shared", an event already
// in the database.
const json& GoodFile() {
    // Parsed once and handed out as const, so a test that wants to alter it has to take a copy.
    static const json file = json::parse(R"({
      "events": ["_onPart", "_onGiveUp"],
      "items": ["item_wheel"],
      "inventories": {"bag": {"_items": ["item_wheel", "_shared", "item_wheel"]}},
      "questTypes": {"type_side": {"color": {"r": 0.25, "g": 0.5, "b": 1}}},
      "tasks": {
        "task_parts": {"kind": "Task", "taskName": "Collect parts", "description": "Any will do",
                       "maxUnit": 3, "_onTaskUpdateEvent": "_onPart",
                       "_onTaskForceEnd": "_onGiveUp", "_optional": true},
        "task_self": {"kind": "Task", "taskName": "Itself", "maxUnit": 1,
                      "_onTaskUpdateEvent": "task_self"},
        "task_wheels": {"kind": "InventoryTask", "taskName": "Two wheels", "maxUnit": 2,
                        "_onTaskUpdateEvent": "_shared", "_inventory": "bag",
                        "_requiredItem": "item_wheel"}
      },
      "quests": {
        "quest_side": {"questName": "Side job", "description": "Odds and ends",
                       "questType": "type_side",
                       "tasks": ["task_wheels", "task_parts", "task_self"],
                       "_onQuestForceEnd": "_onGiveUp"}
      },
      "questEvents": ["_onQuestPicked"],
      "collections": {"board": ["quest_side", "quest_side"], "empty_board": []}
    })");
    return file;
}

class QuestAssetReaderTest : public ::testing::Test {
protected:
    // The file links to "_shared" without declaring it, so the event must exist before Read() or
    // the load would stop at the first use of that name.
    QuestAssetReaderTest() { shared_ = &db_.Add<framework::GameEvent>("_shared"); }

    void Read(const json& file) { ReadQuestAssets(engine::JsonReader(file, "quests.json"), db_); }

    // The message of the failure reading the file into a fresh database, or "loaded".
    static std::string LoadError(const json& file) {
        // A new database for each call: names left by an earlier read would count as taken and
        // hide the fault under test.
        engine::AssetDatabase db;
        db.Add<framework::GameEvent>("_shared");
        try {
            ReadQuestAssets(engine::JsonReader(file, "quests.json"), db);
        } catch (const engine::AssetError& e) {
            // Failures of other types are not caught here and fail the test, so a broken file has
            // to be reported as an AssetError.
            return e.what();
        }
        // Matches none of the expected messages, so a broken file that loads is noticed too.
        return "loaded";
    }

    engine::AssetDatabase db_;
    framework::GameEvent* shared_ = nullptr;
    engine::LogCapture logs_;
};

TEST_F(QuestAssetReaderTest, AGoodFileMakesEveryAssetWithItsValuesAndLinks) {
    Read(GoodFile());
    auto* part = db_.Find<framework::GameEvent>("_onPart");
    auto* giveUp = db_.Find<framework::GameEvent>("_onGiveUp");
    auto* wheel = db_.Find<InventoryItem>("item_wheel");
    // Stops on a null pointer here, as a missing link compared with a missing asset below would be
    // null against null and pass.
    ASSERT_TRUE(part && giveUp && wheel);

    const auto& bag = db_.Get<InventoryExample>("bag");
    // Order and repeats are kept, and an inventory may list an asset that is not an item, here an
    // event.
    EXPECT_THAT(bag._items, ElementsAre(wheel, shared_, wheel));
    const auto& type = db_.Get<QuestType>("type_side");
    // The file gives no "a", so the fourth channel falls back to 1.
    EXPECT_EQ(type.Color(), (engine::Color{0.25f, 0.5f, 1.0f, 1.0f}));

    const auto& parts = db_.Get<Task>("task_parts");
    EXPECT_EQ(parts.Name(), "Collect parts");
    EXPECT_EQ(parts.Description(), "Any will do");
    EXPECT_EQ(parts.MaxUnit(), 3);
    EXPECT_EQ(parts._onTaskUpdateEvent, part);
    EXPECT_EQ(parts._onTaskForceEnd, giveUp);
    EXPECT_TRUE(parts.Optional());

    auto& self = db_.Get<Task>("task_self");
    // A task can serve as an event, even its own. Its name must therefore be in the database by
    // the time its links are resolved.
    EXPECT_EQ(self._onTaskUpdateEvent, &self);
    // This task leaves out its force-end event, description and optional flag, which become null,
    // empty and false.
    EXPECT_EQ(self._onTaskForceEnd, nullptr);
    EXPECT_EQ(self.Description(), "");
    EXPECT_FALSE(self.Optional());

    const auto& wheels = db_.Get<InventoryTask>("task_wheels");
    EXPECT_EQ(wheels.MaxUnit(), 2);
    EXPECT_EQ(wheels._onTaskUpdateEvent, shared_);
    EXPECT_EQ(wheels._inventory, &bag);
    EXPECT_EQ(wheels._requiredItem, wheel);

    auto& quest = db_.Get<Quest>("quest_side");
    EXPECT_EQ(quest.Name(), "Side job");
    EXPECT_EQ(quest.Description(), "Odds and ends");
    EXPECT_EQ(quest.questType, &type);
    EXPECT_EQ(quest.QuestType, &type);
    // The order is the one listed in the quest, not that of the "tasks" section, where task_wheels
    // comes last.
    EXPECT_THAT(quest.Tasks(), ElementsAre(&wheels, &parts, &self));
    EXPECT_EQ(quest._onQuestForceEnd, giveUp);

    // The links work: the wheels are in the bag, the parts are optional, the last task is its
    // own event.
    quest.StartQuest();
    // The bag lists the wheel twice and maxUnit is 2, so this task is done as soon as the quest
    // starts it, with no event raised.
    EXPECT_TRUE(wheels.IsCompleted());
    // One raise fills the single unit of this task. The optional task before it still has none of
    // its three parts, yet the quest completes.
    self.Raise();
    EXPECT_TRUE(quest.IsCompleted());

    // Collections list their quests as written, repeats included.
    EXPECT_NE(db_.Find<QuestEvent>("_onQuestPicked"), nullptr);
    EXPECT_THAT(db_.Get<QuestCollection>("board").Value(), ElementsAre(&quest, &quest));
    EXPECT_TRUE(db_.Get<QuestCollection>("empty_board").Value().empty());
}

struct BrokenFile {
    // Shown with a failed comparison to tell the cases apart.
    const char* what;
    // Changes a copy of the good file in place, so a case holds the difference alone and not a
    // whole file.
    std::function<void(json&)> breakIt;
    // The whole message, compared for equality: file name, path from the root "$", then the
    // reason.
    const char* message;
};

TEST_F(QuestAssetReaderTest, ABrokenFileStopsWithOneLineNamingTheFileAndTheMember) {
    // Reading stops at the first fault: calling the item "_shared" also breaks the links to
    // "item_wheel", but the taken name is what gets reported. Names are shared by assets of
    // different kinds, so a quest type called "bag" clashes with the inventory. The misspelt
    // inventory member is added beside the correct one, so the message is about the unknown name
    // and not a missing one.
    const BrokenFile cases[] = {
        {"not an object", [](json& f) { f = json::array(); },
         "quests.json: $: must be an object, not an array"},
        {"unknown section", [](json& f) { f["quest"] = json::object(); },
         "quests.json: $: unknown member \"quest\" (known: events, questEvents, items, "
         "inventories, questTypes, tasks, quests, collections)"},
        {"collection of a missing quest",
         [](json& f) { f["collections"]["board"][1] = "quest_none"; },
         "quests.json: $.collections.board[1]: no Quest named \"quest_none\""},
        {"event not a name", [](json& f) { f["events"][1] = 5; },
         "quests.json: $.events[1]: must be a string, not an integer"},
        {"name taken", [](json& f) { f["items"][0] = "_shared"; },
         "quests.json: $.items[0]: an asset named \"_shared\" exists already"},
        {"name taken twice in the file",
         [](json& f) { f["questTypes"]["bag"] = f["questTypes"]["type_side"]; },
         "quests.json: $.questTypes.bag: an asset named \"bag\" exists already"},
        {"unknown inventory item",
         [](json& f) { f["inventories"]["bag"]["_items"][1] = "item_nut"; },
         "quests.json: $.inventories.bag._items[1]: no asset named \"item_nut\""},
        {"colour without blue", [](json& f) { f["questTypes"]["type_side"]["color"].erase("b"); },
         "quests.json: $.questTypes.type_side.color.b: missing member"},
        {"tasks as a list", [](json& f) { f["tasks"] = json::array(); },
         "quests.json: $.tasks: must be an object of named assets"},
        {"unknown kind", [](json& f) { f["tasks"]["task_self"]["kind"] = "Chore"; },
         "quests.json: $.tasks.task_self.kind: unknown kind \"Chore\" (known: Task, "
         "InventoryTask)"},
        {"no kind", [](json& f) { f["tasks"]["task_self"].erase("kind"); },
         "quests.json: $.tasks.task_self.kind: missing member"},
        {"member of the other kind", [](json& f) { f["tasks"]["task_self"]["_inventory"] = "bag"; },
         "quests.json: $.tasks.task_self: unknown member \"_inventory\" (known: kind, taskName, "
         "description, maxUnit, _onTaskUpdateEvent, _onTaskForceEnd, _optional)"},
        {"no task name", [](json& f) { f["tasks"]["task_self"].erase("taskName"); },
         "quests.json: $.tasks.task_self.taskName: missing member"},
        {"units as text", [](json& f) { f["tasks"]["task_parts"]["maxUnit"] = "3"; },
         "quests.json: $.tasks.task_parts.maxUnit: must be an integer, not a string"},
        {"no units", [](json& f) { f["tasks"]["task_parts"]["maxUnit"] = 0; },
         "quests.json: $.tasks.task_parts.maxUnit: must be at least 1"},
        {"unknown event",
         [](json& f) { f["tasks"]["task_parts"]["_onTaskUpdateEvent"] = "_onNut"; },
         "quests.json: $.tasks.task_parts._onTaskUpdateEvent: no GameEvent named \"_onNut\""},
        {"an item as event",
         [](json& f) { f["tasks"]["task_parts"]["_onTaskForceEnd"] = "item_wheel"; },
         "quests.json: $.tasks.task_parts._onTaskForceEnd: no GameEvent named \"item_wheel\""},
        {"flag as a number", [](json& f) { f["tasks"]["task_parts"]["_optional"] = 1; },
         "quests.json: $.tasks.task_parts._optional: must be a boolean, not an integer"},
        {"an event as inventory",
         [](json& f) { f["tasks"]["task_wheels"]["_inventory"] = "_onPart"; },
         "quests.json: $.tasks.task_wheels._inventory: no inventory named \"_onPart\""},
        {"no required item", [](json& f) { f["tasks"]["task_wheels"].erase("_requiredItem"); },
         "quests.json: $.tasks.task_wheels._requiredItem: missing member"},
        {"misspelt inventory member",
         [](json& f) { f["inventories"]["bag"]["items"] = f["inventories"]["bag"]["_items"]; },
         "quests.json: $.inventories.bag: unknown member \"items\" (known: _items)"},
        {"colour with a fifth channel",
         [](json& f) { f["questTypes"]["type_side"]["color"]["w"] = 1; },
         "quests.json: $.questTypes.type_side.color: unknown member \"w\" (known: r, g, b, a)"},
        {"control characters in a name",
         [](json& f) { f["tasks"]["task_parts"]["_onTaskUpdateEvent"] = "_on\nPart\x1b[2J"; },
         "quests.json: $.tasks.task_parts._onTaskUpdateEvent: no GameEvent named "
         "\"_on\\nPart\\u001b[2J\""},
        {"control characters in a key",
         [](json& f) {
             // Works on a second quest type, so "type_side" and the quest that links to it stay
             // intact. The tab in the key makes the path use the quoted form in square brackets
             // with the tab escaped.
             f["questTypes"]["type\tside"] = f["questTypes"]["type_side"];
             f["questTypes"]["type\tside"]["colour"] = 1;
         },
         "quests.json: $.questTypes[\"type\\tside\"]: unknown member \"colour\" (known: color)"},
        {"unknown quest member", [](json& f) { f["quests"]["quest_side"]["title"] = "x"; },
         "quests.json: $.quests.quest_side: unknown member \"title\" (known: questName, "
         "description, questType, tasks, _onQuestForceEnd)"},
        {"no description", [](json& f) { f["quests"]["quest_side"].erase("description"); },
         "quests.json: $.quests.quest_side.description: missing member"},
        {"unknown quest type",
         [](json& f) { f["quests"]["quest_side"]["questType"] = "type_main"; },
         "quests.json: $.quests.quest_side.questType: no QuestType named \"type_main\""},
        {"no tasks", [](json& f) { f["quests"]["quest_side"]["tasks"] = json::array(); },
         "quests.json: $.quests.quest_side.tasks: must name at least one task"},
        {"an event as task", [](json& f) { f["quests"]["quest_side"]["tasks"][1] = "_onPart"; },
         "quests.json: $.quests.quest_side.tasks[1]: no Task named \"_onPart\""},
    };
    for (const BrokenFile& c : cases) {
        // A fresh copy for each case, so the changes do not add up.
        json file = GoodFile();
        c.breakIt(file);
        EXPECT_EQ(LoadError(file), c.message) << c.what;
    }
}

// What a quest file can see of shared.json: its GameEvents, and a plain asset under each other
// name, so that a name used twice is noticed.
void AddSharedAssets(engine::AssetDatabase& db) {
    std::string path = REDLINE_TEST_ASSETS;
    path.append("/shared.json");
    // Kept in a named variable because items() below refers into it. Iterating over a temporary
    // would leave the loop with dangling references.
    const json shared = engine::ReadJsonFile(path);
    for (const auto& [name, entry] : shared.at("assets").items()) {
        // Events need their real type because quest files link to them as GameEvents. For other
        // kinds the taken name is all that matters here, so a plain Asset will do.
        if (entry.at("kind") == "GameEvent") {
            db.Add<framework::GameEvent>(name);
        } else {
            db.Add<engine::Asset>(name);
        }
    }
}

TEST(QuestExampleFileTest, TheWorkshopQuestLoadsBesideTheSharedAssetsAndCanBeDone) {
    engine::LogCapture logs;
    engine::AssetDatabase db;
    // Must come before LoadQuestFile: the quest file's links to shared events and the check for
    // names already in use both depend on it.
    AddSharedAssets(db);
    std::string path = REDLINE_TEST_ASSETS;
    path.append("/quests/workshop.json");
    LoadQuestFile(path, db);

    Quest& quest = db.Get<Quest>("quest_tuneup");
    EXPECT_EQ(quest.Name(), "Tune-up");
    std::vector<std::string> tasks;
    for (const Task* task : quest.Tasks()) {
        std::string text = task->Name();
        // Joins name and unit count, as in "Check the tyres 3", so one comparison covers the
        // order, names and counts of the tasks.
        text.append(" ").append(std::to_string(task->MaxUnit()));
        tasks.push_back(text);
    }
    EXPECT_THAT(tasks, ElementsAre("Bring a spanner 1", "Check the tyres 3", "Pay the mechanic 1"));
    // Tasks() gives plain Task pointers. The cast yields null if the file made this one an
    // ordinary task, and the assertion then stops before it is used.
    const auto* spanner = dynamic_cast<const InventoryTask*>(quest.Tasks()[0]);
    ASSERT_NE(spanner, nullptr);
    EXPECT_EQ(spanner->_inventory, db.Find<InventoryExample>("player_inventory"));
    EXPECT_EQ(spanner->_requiredItem, db.Find<InventoryItem>("item_spanner"));

    quest.StartQuest();
    // The required spanner is already in the inventory, so the first task finishes during the
    // start and no event is needed for it.
    EXPECT_TRUE(spanner->IsCompleted());
    // One raise per unit: the tyre task needs three.
    for (int i = 0; i < 3; ++i) quest.Tasks()[1]->_onTaskUpdateEvent->Raise();
    // The payment task is still open, so finishing the second task must not complete the quest.
    EXPECT_FALSE(quest.IsCompleted());
    // Raised after the tyre task is done, so this single unit is the last thing the quest waits
    // for.
    quest.Tasks()[2]->_onTaskUpdateEvent->Raise();
    EXPECT_TRUE(quest.IsCompleted());
}

}  // namespace
}  // namespace quests::testing
