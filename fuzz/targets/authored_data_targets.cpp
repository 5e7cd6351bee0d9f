/*
 * Feeds fuzz input to the game's readers of authored JSON, one target for each kind of file. A
 * target writes the bytes to a scratch file, fills a new database with the project's assets of the
 * earlier kinds, and runs the reader with AssetError as the accepted refusal. Quests and dialogue
 * graphs go through loaders that open the files themselves; the others share ReadAuthoredFile and
 * differ in the reader they pass.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "car/ai_settings.h"
#include "car/car_asset_reader.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "dialogue/dialogue_asset_reader.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"
#include "fuzz/targets/authored_assets.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "game/scenes/car_looks.h"
#include "game/shared_assets.h"
#include "progress/stage_list.h"
#include "quests/quest_asset_reader.h"

namespace fuzz {
namespace {

using engine::AssetDatabase;
using engine::AssetError;
using engine::JsonReader;

// Writes the input as an authored file of that name and reads it back as the game does, on the
// authored assets loaded before that kind.
template <class Read>
void ReadAuthoredFile(const uint8_t* data, size_t size, AuthoredKind kind, const char* name,
                      Read read) {
    const std::string path = WriteScratchFile(name, AsText(data, size));
    // A new database for each input keeps assets added by an earlier one from affecting the
    // result.
    AssetDatabase db;
    // Stays outside Tolerating: an AssetError here comes from the project's own files, not from
    // the input, and must not pass for a refusal.
    LoadAuthoredBefore(kind, db);
    Tolerating<AssetError>([&] {
        // Parsing is tolerated as well, but just for AssetError; an exception of another type,
        // such as one of the JSON library's own, would escape and count as a finding.
        const nlohmann::json doc = engine::ReadJsonFile(path);
        read(JsonReader(doc, path), db);
    });
}

}  // namespace

int FuzzStage(const uint8_t* data, size_t size) {
    ReadAuthoredFile(data, size, AuthoredKind::Stage, "stages.json",
                     [](const JsonReader& json, AssetDatabase& db) {
                         progress::ReadStageList(json, db.Add<progress::StageList>("stages"));
                     });
    // A refused input returns 0 too, which libFuzzer takes as a normal run.
    return 0;
}

int FuzzSharedAssets(const uint8_t* data, size_t size) {
    ReadAuthoredFile(
        data, size, AuthoredKind::Shared, "shared.json",
        [](const JsonReader& json, AssetDatabase& db) { game::ReadSharedAssets(json, db); });
    return 0;
}

int FuzzDrivetrain(const uint8_t* data, size_t size) {
    ReadAuthoredFile(data, size, AuthoredKind::Drivetrains, "drivetrains/fuzzed.json",
                     [](const JsonReader& json, AssetDatabase& db) {
                         // The asset name matches the stem of the scratch file, as it does when a
                         // project drivetrain is loaded.
                         car::ReadDrivetrain(json, db.Add<car::DrivetrainSettings>("fuzzed"));
                     });
    return 0;
}

int FuzzAISettings(const uint8_t* data, size_t size) {
    ReadAuthoredFile(data, size, AuthoredKind::AISettings, "ai/settings/fuzzed.json",
                     [](const JsonReader& json, AssetDatabase& db) {
                         car::ReadAISettings(json, db.Add<car::AISettings>("fuzzed"));
                     });
    return 0;
}

int FuzzPlayerCars(const uint8_t* data, size_t size) {
    ReadAuthoredFile(data, size, AuthoredKind::PlayerCars, "cars.json",
                     [](const JsonReader& json, AssetDatabase& db) {
                         // LoadAuthoredBefore stops short of PlayerCars, and the looks belong to
                         // that kind, so they have to be added here before the cars are read.
                         game::AddCarLooks(db);
                         car::ReadPlayerCars(json, db);
                     });
    return 0;
}

int FuzzAISetups(const uint8_t* data, size_t size) {
    ReadAuthoredFile(data, size, AuthoredKind::AISetups, "ai/setups.json",
                     [](const JsonReader& json, AssetDatabase& db) {
                         // The race count is that of the project's first stage, loaded beforehand,
                         // so the input cannot change it.
                         car::ReadAISetups(json, db, RaceCountOf(db),
                                           db.Add<car::ListOfAISetups>("setups"));
                     });
    return 0;
}

int FuzzQuests(const uint8_t* data, size_t size) {
    const std::string path = WriteScratchFile("quests/fuzzed.json", AsText(data, size));
    AssetDatabase db;
    LoadAuthoredBefore(AuthoredKind::Quests, db);
    // The loader takes a path and does its own opening and parsing, so both run inside Tolerating.
    Tolerating<AssetError>([&] { quests::LoadQuestFile(path, db); });
    return 0;
}

int FuzzDialogueAssets(const uint8_t* data, size_t size) {
    ReadAuthoredFile(
        data, size, AuthoredKind::DialogueAssets, "dialogue/dialogue.json",
        [](const JsonReader& json, AssetDatabase& db) { dialogue::ReadDialogueAssets(json, db); });
    return 0;
}

int FuzzDialogueGraph(const uint8_t* data, size_t size) {
    // The folder holds this one graph, so the game's own folder loader reads it.
    WriteScratchFile("dialogue/graphs/fuzzed.json", AsText(data, size));
    AssetDatabase db;
    // DialogueGraphs is the last kind, so every file in the authored list is loaded, the dialogue
    // assets included.
    LoadAuthoredBefore(AuthoredKind::DialogueGraphs, db);
    Tolerating<AssetError>(
        [&] { dialogue::LoadDialogueGraphs(ScratchFolder() + "/dialogue/graphs", db); });
    return 0;
}

}  // namespace fuzz
