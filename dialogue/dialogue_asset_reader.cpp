/*
 * Turns authored JSON into dialogue assets in a database: first the shared events and characters,
 * then one graph per file. Graph nodes look up events and characters by name while they load, so
 * ReadDialogueAssets has to run before LoadDialogueGraphs on the same database. Once a graph's
 * nodes are linked, a depth-first walk refuses it if event and branch nodes form a loop. The first
 * error throws, and what was added before it stays in the database.
 */
#include "dialogue/dialogue_asset_reader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogue/audio_clip_event.h"
#include "dialogue/branch_node.h"
#include "dialogue/character.h"
#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_graph_event.h"
#include "dialogue/dialogue_node_event.h"
#include "dialogue/dialogue_node_kinds.h"
#include "dialogue/dialogue_option_array_event.h"
#include "dialogue/event_node.h"
#include "engine/graph/graph_loader.h"
#include "engine/graph/node_kinds.h"
#include "framework/string_event.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

// The entry's key is the asset's name and its value the kind: "_showDialogueText": "StringEvent"
// adds a StringEvent named _showDialogueText. A new kind needs a branch here and a place in the
// message's list.
void AddEvent(const engine::JsonReader& kindMember, const std::string& name,
              engine::AssetDatabase& db) {
    const std::string kind = kindMember.String();
    if (kind == "DialogueNodeEvent") {
        db.Add<DialogueNodeEvent>(name);
    } else if (kind == "DialogueOptionArrayEvent") {
        db.Add<DialogueOptionArrayEvent>(name);
    } else if (kind == "DialogueGraphEvent") {
        db.Add<DialogueGraphEvent>(name);
    } else if (kind == "AudioClipEvent") {
        db.Add<AudioClipEvent>(name);
    } else if (kind == "StringEvent") {
        db.Add<framework::StringEvent>(name);
    } else {
        std::string what = "unknown event kind ";
        what.append(engine::Quoted(kind))
            .append(
                " (known: DialogueNodeEvent, DialogueOptionArrayEvent, DialogueGraphEvent, "
                "AudioClipEvent, StringEvent)");
        kindMember.Fail(what);
    }
}

// The named entries of an optional object member.
template <class Each>
void ForEachNamed(const engine::JsonReader& json, const char* section, engine::AssetDatabase& db,
                  Each each) {
    const auto member = json.OptionalMember(section);
    if (!member) return;
    if (!member->Json().is_object()) member->Fail("must be an object of named assets");
    for (const auto& [name, entry] : member->Members()) {
        // Asks for the base type, so a character cannot take an event's name either. It runs
        // before the callback, which adds without looking.
        if (db.Find<engine::Asset>(name)) entry.Fail("an asset of this name exists already");
        each(entry, name);
    }
}

// The nodes a node that passes on at once (an event or a branch node) may pass to, as
// TryRaiseNextDialogueNode finds them; empty for a node that waits for the player.
std::vector<const engine::Node*> PassesTo(const engine::Node& node) {
    std::vector<const engine::NodePort*> ports;
    if (const auto* event = dynamic_cast<const EventNode*>(&node)) ports = {&event->output};
    if (const auto* branch = dynamic_cast<const BranchNode*>(&node))
        ports = {&branch->whenTrue, &branch->whenFalse};
    std::vector<const engine::Node*> next;
    // Only connection 0 is followed, as at run time; a port without one adds nothing, so the walk
    // ends there.
    for (const engine::NodePort* port : ports)
        if (const engine::NodePort* connected = port->GetConnection(0))
            next.push_back(&connected->GetNode());
    return next;
}

// Has to name the same node types as PassesTo: a kind that passes on at once but is left out here
// would escape the loop check.
bool PassesOn(const engine::Node& node) {
    return dynamic_cast<const EventNode*>(&node) || dynamic_cast<const BranchNode*>(&node);
}

// Walks every way on from node through nodes that pass on at once; chain holds the way here.
// Nodes in cleared have been walked without finding a loop.
void WalkPasses(const std::string& file, const std::map<const engine::Node*, size_t>& indexOf,
                const engine::Node& node, std::vector<const engine::Node*>& chain,
                std::set<const engine::Node*>& cleared) {
    // A node that waits for the player ends the walk. A node still on the chain is not yet
    // cleared, so this test cannot hide a loop.
    if (!PassesOn(node) || cleared.count(&node)) return;
    const auto seen = std::find(chain.begin(), chain.end(), &node);
    // The loop starts at the earlier visit, and the way leading to it is left out: with the chain
    // A, B, C and C passing to B, the message reads "B" -> "C" -> "B" and the path gives B's
    // index.
    if (seen != chain.end()) {
        const bool branches = std::any_of(seen, chain.end(), [](const engine::Node* n) {
            return dynamic_cast<const BranchNode*>(n) != nullptr;
        });
        std::string what = branches ? "event and branch nodes" : "event nodes";
        what.append(" pass the dialogue on in a loop that never waits for the player: ");
        for (auto it = seen; it != chain.end(); ++it)
            what.append(engine::Quoted((*it)->Id())).append(" -> ");
        what.append(engine::Quoted(node.Id()));
        std::string path = "$.nodes[";
        path.append(std::to_string(indexOf.at(&node))).append("]");
        throw engine::AssetError(file, path, what);
    }
    chain.push_back(&node);
    for (const engine::Node* next : PassesTo(node))
        WalkPasses(file, indexOf, *next, chain, cleared);
    // Taken off once every way on is walked, so that two branches meeting again at one node do not
    // look like a loop.
    chain.pop_back();
    cleared.insert(&node);
}

// Event and branch nodes trigger their successor inside their own trigger, without waiting for
// the player, so a chain of them that comes back on itself would never return.
void RefusePassThroughLoops(const std::string& file, const DialogueGraph& graph) {
    const auto& nodes = graph.Nodes();
    std::map<const engine::Node*, size_t> indexOf;
    for (size_t i = 0; i < nodes.size(); ++i) indexOf.emplace(nodes[i].get(), i);
    std::set<const engine::Node*> cleared;
    std::vector<const engine::Node*> chain;
    // Starts from every node, so a loop that the dialogue's first node cannot reach is refused
    // too. The shared cleared set keeps later starts from repeating earlier walks.
    for (const auto& start : nodes) WalkPasses(file, indexOf, *start, chain, cleared);
}

}  // namespace

void ReadDialogueAssets(const engine::JsonReader& json, engine::AssetDatabase& db) {
    if (!json.Json().is_object()) json.Fail("must be an object with \"events\" and \"characters\"");
    json.ExpectOnly({"events", "characters"});
    ForEachNamed(json, "events", db, [&](const engine::JsonReader& entry, const std::string& name) {
        AddEvent(entry, name, db);
    });
    ForEachNamed(json, "characters", db,
                 [&](const engine::JsonReader& entry, const std::string& name) {
                     entry.ExpectOnly({"characterName", "color", "sprite"});
                     // Read before the Add, so that a missing name throws before a character is in
                     // the database.
                     const std::string characterName = entry.Member("characterName").String();
                     auto& character = db.Add<Character>(name);
                     character.characterName = characterName;
                     // Without these members the character keeps its defaults: opaque red and an
                     // empty sprite name.
                     if (const auto color = entry.OptionalMember("color"))
                         character.color = color->Rgba();
                     if (const auto sprite = entry.OptionalMember("sprite"))
                         character.sprite = sprite->String();
                 });
}

void LoadDialogueGraphs(const std::string& folder, engine::AssetDatabase& db) {
    std::error_code ec;
    // With the error code a failed lookup does not throw a filesystem error; it counts as a
    // missing folder.
    if (!fs::is_directory(folder, ec))
        throw engine::AssetError(folder, "$", "the folder is missing");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the load order, and with it the first error
    // reported, the same on every run.
    std::sort(files.begin(), files.end());
    engine::NodeKinds kinds;
    RegisterNodeKinds(kinds, db);
    for (const fs::path& file : files) {
        // The name is the file's without its extension: "intro.json" becomes "intro".
        const std::string name = file.stem().string();
        if (db.Find<engine::Asset>(name)) {
            std::string what = "an asset named ";
            throw engine::AssetError(file.string(), "$",
                                     what.append(engine::Quoted(name)).append(" exists already"));
        }
        // Added before its nodes are read, so a node can name its own graph or one from a file
        // sorted earlier; a graph sorted later is not found yet.
        auto& graph = db.Add<DialogueGraph>(name);
        engine::LoadGraphFile(file.string(), kinds, graph);
        RefusePassThroughLoops(file.string(), graph);
    }
}

}  // namespace dialogue
