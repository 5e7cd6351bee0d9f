#include "dialogue/dialogue_asset_reader.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "dialogue/audio_clip_event.h"
#include "dialogue/character.h"
#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_graph_event.h"
#include "dialogue/dialogue_node_event.h"
#include "dialogue/dialogue_node_kinds.h"
#include "dialogue/dialogue_option_array_event.h"
#include "engine/graph/graph_loader.h"
#include "engine/graph/node_kinds.h"
#include "framework/string_event.h"

namespace dialogue {
namespace {

namespace fs = std::filesystem;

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
        std::string what = "unknown event kind \"";
        what.append(kind).append(
            "\" (known: DialogueNodeEvent, DialogueOptionArrayEvent, "
            "DialogueGraphEvent, AudioClipEvent, StringEvent)");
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
    for (const auto& [name, value] : member->Json().items()) {
        std::string path = member->Path();
        const engine::JsonReader entry(value, member->File(), path.append(".").append(name));
        if (db.Find<engine::Asset>(name)) entry.Fail("an asset of this name exists already");
        each(entry, name);
    }
}

}  // namespace

void ReadDialogueAssets(const engine::JsonReader& json, engine::AssetDatabase& db) {
    if (!json.Json().is_object()) json.Fail("must be an object with \"events\" and \"characters\"");
    for (const auto& [name, value] : json.Json().items())
        if (name != "events" && name != "characters") {
            std::string what = "unknown member \"";
            what.append(name).append("\" (known: events, characters)");
            json.Fail(what);
        }
    ForEachNamed(json, "events", db, [&](const engine::JsonReader& entry, const std::string& name) {
        AddEvent(entry, name, db);
    });
    ForEachNamed(json, "characters", db,
                 [&](const engine::JsonReader& entry, const std::string& name) {
                     const std::string characterName = entry.Member("characterName").String();
                     auto& character = db.Add<Character>(name);
                     character.characterName = characterName;
                     if (const auto color = entry.OptionalMember("color"))
                         character.color = color->Rgba();
                     if (const auto sprite = entry.OptionalMember("sprite"))
                         character.sprite = sprite->String();
                 });
}

void LoadDialogueGraphs(const std::string& folder, engine::AssetDatabase& db) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw engine::AssetError(folder, "$", "the folder is missing");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    engine::NodeKinds kinds;
    RegisterNodeKinds(kinds, db);
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        if (db.Find<engine::Asset>(name)) {
            std::string what = "an asset named \"";
            throw engine::AssetError(file.string(), "$",
                                     what.append(name).append("\" exists already"));
        }
        engine::LoadGraphFile(file.string(), kinds, db.Add<DialogueGraph>(name));
    }
}

}  // namespace dialogue
