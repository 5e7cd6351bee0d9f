/*
 * Turns a quest file's JSON into assets in the database, linked to one another by name.
 * ReadQuestAssets takes the sections in order of dependence: events and items first, then
 * inventories, quest types, tasks, quests and collections, because Named finds only what is
 * already in the database. Assets added to the same database earlier can be named as well. An
 * error ends the read where it stands, and nothing here takes back the assets added before it.
 */
#include "quests/quest_asset_reader.h"

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/game_event.h"
#include "quests/abstract_inventory.h"
#include "quests/inventory_example.h"
#include "quests/inventory_item.h"
#include "quests/inventory_task.h"
#include "quests/quest.h"
#include "quests/quest_collection.h"
#include "quests/quest_event.h"
#include "quests/quest_type.h"
#include "quests/task.h"

namespace quests {
namespace {

using engine::AssetDatabase;
using engine::JsonReader;

// These lists hold the members an object may have. Whether one must be there is decided where it
// is read, by Member or OptionalMember.
constexpr std::string_view kFileMembers[] = {"events",     "questEvents", "items",  "inventories",
                                             "questTypes", "tasks",       "quests", "collections"};
constexpr std::string_view kInventoryMembers[] = {"_items"};
constexpr std::string_view kQuestTypeMembers[] = {"color"};
constexpr std::string_view kTaskMembers[] = {"kind",     "taskName",           "description",
                                             "maxUnit",  "_onTaskUpdateEvent", "_onTaskForceEnd",
                                             "_optional"};
// The members of kTaskMembers and the two that an InventoryTask adds. ReadTask reads both kinds,
// so a member meant for every task belongs in both lists.
constexpr std::string_view kInventoryTaskMembers[] = {
    "kind",      "taskName",   "description",  "maxUnit", "_onTaskUpdateEvent", "_onTaskForceEnd",
    "_optional", "_inventory", "_requiredItem"};
constexpr std::string_view kQuestMembers[] = {"questName", "description", "questType", "tasks",
                                              "_onQuestForceEnd"};

void ExpectFreshName(const JsonReader& at, const std::string& name, const AssetDatabase& db) {
    // The lookup is for any Asset, so a name is unique across kinds: an item and a quest in one
    // database cannot share one.
    if (!db.Find<engine::Asset>(name)) return;
    std::string what = "an asset named ";
    what.append(engine::Quoted(name)).append(" exists already");
    at.Fail(what);
}

template <class T>
T* Named(const JsonReader& json, const AssetDatabase& db, std::string_view kind) {
    const std::string name = json.String();
    T* asset = db.Find<T>(name);
    if (asset) return asset;
    std::string what = "no ";
    what.append(kind).append(" named ").append(engine::Quoted(name));
    // Fail throws, so no return follows it and callers need not check for nullptr.
    json.Fail(what);
}

// The entries of a section written as an object of named assets, in name order.
template <class Fn>
void ForEachNamed(const JsonReader& section, Fn fn) {
    if (!section.Json().is_object()) section.Fail("must be an object of named assets");
    for (const auto& [name, entry] : section.Members()) fn(name, entry);
}

// Makes one asset of type T per name of a section written as an array of names.
template <class T>
void ReadNames(const JsonReader& section, AssetDatabase& db) {
    for (size_t i = 0; i < section.Size(); ++i) {
        const JsonReader entry = section.At(i);
        const std::string name = entry.String();
        // Checked inside the loop, so a name repeated within the array fails at its second entry:
        // the first is in the database by then.
        ExpectFreshName(entry, name, db);
        db.Add<T>(name);
    }
}

void ReadInventory(const JsonReader& json, const AssetDatabase& db, AbstractInventory& out) {
    const JsonReader items = json.Member("_items");
    // A name listed twice is pushed twice and counts as two units for an InventoryTask. Looking
    // names up as engine::Asset lets an inventory hold assets of other kinds than InventoryItem.
    for (size_t i = 0; i < items.Size(); ++i)
        out._items.push_back(Named<engine::Asset>(items.At(i), db, "asset"));
}

framework::GameEvent* NamedEvent(const JsonReader& json, const AssetDatabase& db) {
    return Named<framework::GameEvent>(json, db, "GameEvent");
}

void ReadTask(const JsonReader& json, const AssetDatabase& db, Task& out) {
    out.taskName = json.Member("taskName").String();
    if (const auto description = json.OptionalMember("description"))
        out.description = description->String();
    const JsonReader maxUnit = json.Member("maxUnit");
    out.maxUnit = maxUnit.Int();
    if (out.maxUnit < 1) maxUnit.Fail("must be at least 1");
    out._onTaskUpdateEvent = NamedEvent(json.Member("_onTaskUpdateEvent"), db);
    if (const auto forceEnd = json.OptionalMember("_onTaskForceEnd"))
        out._onTaskForceEnd = NamedEvent(*forceEnd, db);
    if (const auto optional = json.OptionalMember("_optional")) out._optional = optional->Bool();
    // Both kinds arrive here as a Task, so the cast tells them apart. The two extra members are
    // required, as InventoryTask::UpdateTask uses _inventory without checking it for null.
    if (auto* inventoryTask = dynamic_cast<InventoryTask*>(&out)) {
        inventoryTask->_inventory =
            Named<AbstractInventory>(json.Member("_inventory"), db, "inventory");
        inventoryTask->_requiredItem =
            Named<engine::Asset>(json.Member("_requiredItem"), db, "asset");
    }
}

// Every task is made before any is read, so that a task can name another one, or itself, as
// its event.
void ReadTasks(const JsonReader& section, AssetDatabase& db) {
    std::vector<std::pair<Task*, JsonReader>> made;
    ForEachNamed(section, [&](const std::string& name, const JsonReader& entry) {
        // The kind is read before ExpectOnly because it selects the member list: a plain Task that
        // has an _inventory member is rejected.
        const JsonReader kindMember = entry.Member("kind");
        const std::string kind = kindMember.String();
        if (kind == "Task") {
            entry.ExpectOnly(kTaskMembers);
            ExpectFreshName(entry, name, db);
            made.emplace_back(&db.Add<Task>(name), entry);
        } else if (kind == "InventoryTask") {
            entry.ExpectOnly(kInventoryTaskMembers);
            ExpectFreshName(entry, name, db);
            made.emplace_back(&db.Add<InventoryTask>(name), entry);
        } else {
            std::string what = "unknown kind ";
            what.append(engine::Quoted(kind)).append(" (known: Task, InventoryTask)");
            kindMember.Fail(what);
        }
    });
    for (const auto& [task, entry] : made) ReadTask(entry, db, *task);
}

void ReadQuest(const JsonReader& json, const AssetDatabase& db, Quest& out) {
    out.questName = json.Member("questName").String();
    out.description = json.Member("description").String();
    out.questType = Named<QuestType>(json.Member("questType"), db, "QuestType");
    // Both public slots get the same asset, so code that uses either one sees the same type.
    out.QuestType = out.questType;
    const JsonReader tasks = json.Member("tasks");
    // Quest::GetProgress divides by the number of tasks, so an empty list would give 0/0.
    if (tasks.Size() == 0) tasks.Fail("must name at least one task");
    for (size_t i = 0; i < tasks.Size(); ++i)
        out.tasks.push_back(Named<Task>(tasks.At(i), db, "Task"));
    if (const auto forceEnd = json.OptionalMember("_onQuestForceEnd"))
        out._onQuestForceEnd = NamedEvent(*forceEnd, db);
}

}  // namespace

void ReadQuestAssets(const JsonReader& json, AssetDatabase& db) {
    json.ExpectOnly(kFileMembers);
    if (const auto events = json.OptionalMember("events"))
        ReadNames<framework::GameEvent>(*events, db);
    if (const auto events = json.OptionalMember("questEvents")) ReadNames<QuestEvent>(*events, db);
    if (const auto items = json.OptionalMember("items")) ReadNames<InventoryItem>(*items, db);
    if (const auto inventories = json.OptionalMember("inventories")) {
        ForEachNamed(*inventories, [&](const std::string& name, const JsonReader& entry) {
            entry.ExpectOnly(kInventoryMembers);
            ExpectFreshName(entry, name, db);
            ReadInventory(entry, db, db.Add<InventoryExample>(name));
        });
    }
    if (const auto types = json.OptionalMember("questTypes")) {
        ForEachNamed(*types, [&](const std::string& name, const JsonReader& entry) {
            entry.ExpectOnly(kQuestTypeMembers);
            ExpectFreshName(entry, name, db);
            db.Add<QuestType>(name).color = entry.Member("color").Rgba();
        });
    }
    if (const auto tasks = json.OptionalMember("tasks")) ReadTasks(*tasks, db);
    if (const auto quests = json.OptionalMember("quests")) {
        ForEachNamed(*quests, [&](const std::string& name, const JsonReader& entry) {
            entry.ExpectOnly(kQuestMembers);
            ExpectFreshName(entry, name, db);
            ReadQuest(entry, db, db.Add<Quest>(name));
        });
    }
    if (const auto collections = json.OptionalMember("collections")) {
        ForEachNamed(*collections, [&](const std::string& name, const JsonReader& entry) {
            // A collection is written as an array of quest names, so there is no member list to
            // check. The quests are gathered in a local first, so that an unknown name fails
            // before the collection is added.
            ExpectFreshName(entry, name, db);
            std::vector<Quest*> quests;
            for (size_t i = 0; i < entry.Size(); ++i)
                quests.push_back(Named<Quest>(entry.At(i), db, "Quest"));
            db.Add<QuestCollection>(name).baseCollection = std::move(quests);
        });
    }
}

void LoadQuestFile(const std::string& path, AssetDatabase& db) {
    // The document lives only for this call: the assets keep their own strings and pointers to
    // each other, not readers into it.
    const nlohmann::json doc = engine::ReadJsonFile(path);
    ReadQuestAssets(JsonReader(doc, path), db);
}

}  // namespace quests
