/*
 * Rebuilds the asset database as the game would have it on reaching a given kind of authored file.
 * The project's files are parsed once into a static list kept in load order, and each call replays
 * into the caller's database those whose kind comes earlier. Nothing here catches a reader's
 * exception, so an error in the project's own files reaches the caller.
 */
#include "fuzz/targets/authored_assets.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "car/ai_settings.h"
#include "car/car_asset_reader.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "dialogue/dialogue_asset_reader.h"
#include "engine/assets/json_reader.h"
#include "game/scenes/car_looks.h"
#include "game/shared_assets.h"
#include "progress/stage_list.h"
#include "quests/quest_asset_reader.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

struct AuthoredFile {
    AuthoredKind kind;
    std::string path;
    std::string name;  ///< the file's stem: the asset name of a drivetrain or a driver
    nlohmann::json doc;
};

void Add(std::vector<AuthoredFile>& files, AuthoredKind kind, const fs::path& path) {
    files.push_back({kind, path.string(), path.stem().string(), engine::ReadJsonFile(path)});
}

void AddFolder(std::vector<AuthoredFile>& files, AuthoredKind kind, const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    // A directory iterator promises no order; sorting keeps the load order the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) Add(files, kind, path);
}

// Every authored file but the dialogue graphs, which nothing loads after.
const std::vector<AuthoredFile>& AuthoredFiles() {
    // Built on the first call and then kept, so later databases are filled without touching the
    // disk. The entries must stay in AuthoredKind order: LoadAuthoredBefore filters this list but
    // does not sort it.
    static const std::vector<AuthoredFile> files = [] {
        const fs::path root(REDLINE_FUZZ_ASSETS);
        std::vector<AuthoredFile> out;
        Add(out, AuthoredKind::Stage, root / "stages.json");
        Add(out, AuthoredKind::Shared, root / "shared.json");
        AddFolder(out, AuthoredKind::Drivetrains, root / "drivetrains");
        AddFolder(out, AuthoredKind::AISettings, root / "ai" / "settings");
        Add(out, AuthoredKind::PlayerCars, root / "cars.json");
        Add(out, AuthoredKind::AISetups, root / "ai" / "setups.json");
        AddFolder(out, AuthoredKind::Quests, root / "quests");
        Add(out, AuthoredKind::DialogueAssets, root / "dialogue" / "dialogue.json");
        return out;
    }();
    return files;
}

void Load(const AuthoredFile& file, engine::AssetDatabase& db) {
    const engine::JsonReader json(file.doc, file.path);
    switch (file.kind) {
        case AuthoredKind::Stage:
            progress::ReadStageList(json, db.Add<progress::StageList>("stages"));
            break;
        case AuthoredKind::Shared:
            game::ReadSharedAssets(json, db);
            break;
        case AuthoredKind::Drivetrains:
            car::ReadDrivetrain(json, db.Add<car::DrivetrainSettings>(file.name));
            break;
        case AuthoredKind::AISettings:
            car::ReadAISettings(json, db.Add<car::AISettings>(file.name));
            break;
        case AuthoredKind::PlayerCars:
            // The looks come from code, not from a file, and go in ahead of the cars read on top
            // of them.
            game::AddCarLooks(db);
            car::ReadPlayerCars(json, db);
            break;
        case AuthoredKind::AISetups:
            // The race count comes from the stage list already in db, which holds because Stage
            // precedes AISetups.
            car::ReadAISetups(json, db, RaceCountOf(db), db.Add<car::ListOfAISetups>("setups"));
            break;
        case AuthoredKind::Quests:
            quests::ReadQuestAssets(json, db);
            break;
        case AuthoredKind::DialogueAssets:
            dialogue::ReadDialogueAssets(json, db);
            break;
        // AuthoredFiles holds no file of this kind; the case only completes the switch.
        case AuthoredKind::DialogueGraphs:
            break;
    }
}

}  // namespace

int32_t RaceCountOf(const engine::AssetDatabase& db) {
    const auto* stages = db.Find<progress::StageList>("stages");
    return stages && !stages->stages.empty() ? stages->stages.front().raceCount : 0;
}

void LoadAuthoredBefore(AuthoredKind kind, engine::AssetDatabase& db) {
    // Kinds compare by their place in the enum: for Drivetrains, only Stage and Shared are loaded,
    // and for Stage nothing is. Files of the same kind are left out too, so a fuzzed quest file
    // never meets the project's own quests.
    for (const AuthoredFile& file : AuthoredFiles())
        if (file.kind < kind) Load(file, db);
}

}  // namespace fuzz
