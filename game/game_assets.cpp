/*
 * Fills one asset database from the authored JSON files and answers questions about the loaded
 * stages. Loading is a fixed sequence in which later files are checked against earlier ones: the
 * stage list comes first because its race counts limit the shared start values and set how many
 * opponent setups a list needs, and what other data names is added before the data that names it.
 * Faults leave as exceptions, so a failed load leaves the database partly filled. Once loaded, the
 * stage list is reached through the database by its fixed name.
 */
#include "game/game_assets.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "car/ai_settings.h"
#include "car/car_asset_reader.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "car/player_car.h"
#include "career/economy_reader.h"
#include "career/economy_settings.h"
#include "dialogue/dialogue_asset_reader.h"
#include "engine/assets/json_reader.h"
#include "framework/float_variable.h"
#include "framework/int_variable.h"
#include "game/asset_needs.h"
#include "game/scenes/car_looks.h"
#include "game/scenes/stage_look.h"
#include "game/shared_assets.h"
#include "game/workshop/job_list_reader.h"
#include "quests/quest_asset_reader.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// These names serve for the duplicate test and for adding the asset, and the stage list is also
// looked up by its name later. The duplicate messages spell the names out again, so a rename has
// to reach them too.
constexpr const char* kStagesAsset = "stages";
constexpr const char* kEconomyAsset = "economy";
constexpr const char* kJobsAsset = "jobs";

// The .json files of a folder in name order, so loading never depends on the file system.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw engine::AssetError(folder.string(), "$", "the folder is missing");
    // The iterator does not descend, so listing ai leaves out ai/settings, whose files hold
    // another type. If the folder cannot be opened, the iterator starts at its end, the loop body
    // never runs and the test below reports the error. The extension must match exactly: a file
    // ending in .JSON is passed over.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec)
        throw engine::AssetError(folder.string(), "$", "cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

// Adds one T for each .json file of the folder, named after the file without its extension, and
// has read fill it: drivetrains/v6.json becomes the asset "v6". A missing folder stops the load,
// an empty one adds nothing.
template <class T, class Read>
void LoadEach(engine::AssetDatabase& db, const fs::path& folder, Read read) {
    for (const fs::path& file : JsonFiles(folder)) {
        const nlohmann::json doc = engine::ReadJsonFile(file.string());
        const engine::JsonReader json(doc, file.string());
        const std::string name = file.stem().string();
        // Looked up as the base type, so a name taken by another kind of asset counts as well. A
        // drivetrains/economy.json would take the name that economy.json needs later, and the load
        // would stop there.
        if (db.Find<engine::Asset>(name)) {
            std::string what = "an asset named ";
            json.Fail(what.append(engine::Quoted(name)).append(" exists already"));
        }
        db.SetLoadingFile(file.string());
        // The asset is in the database under its name before read runs, which lets a reader use
        // its Name(), as the one for setups lists does.
        read(json, db.Add<T>(name));
    }
}

// The longest launch countdown, in seconds, so that every race gets under way. A countdown of
// 0 or less ends as soon as it starts counting.
constexpr float kMaxCountdownSeconds = 10.0f;

// The start values the race itself depends on: the race played when the gameplay scene is
// started directly, which must be one the stage has, and the countdown's length.
void CheckRaceStartValues(const engine::JsonReader& shared, const engine::AssetDatabase& db,
                          int32_t raceCount, bool oneStage) {
    const engine::JsonReader assets = shared.Member("assets");
    // A variable the database does not hold is passed over here; only one that is there has its
    // start value checked.
    if (db.Find<framework::IntVariable>("_currentRaceId")) {
        const engine::JsonReader start = assets.Member("_currentRaceId").Member("startValue");
        const int32_t race = start.Int();
        if (race < 1 || race > raceCount) {
            std::string what = oneStage ? "must be a race of the stage, from 1 to "
                                        : "must be a race of every stage, from 1 to ";
            what.append(std::to_string(raceCount)).append(", not ").append(start.Written());
            start.Fail(what);
        }
    }
    if (db.Find<framework::FloatVariable>("_launchCountdownTime")) {
        const engine::JsonReader start = assets.Member("_launchCountdownTime").Member("startValue");
        const float seconds = start.Float();
        // Exactly 10 passes and 10.5 is refused. There is no lower limit, since 0 or less merely
        // ends the countdown.
        if (seconds > kMaxCountdownSeconds) {
            std::string what = "must be at most ";
            what.append(std::to_string(static_cast<int>(kMaxCountdownSeconds)))
                .append(" seconds, not ")
                .append(start.Written());
            start.Fail(what);
        }
    }
}

// The most races of the stages that take their opponents from the list of this name: it must
// have a setup for each.
int32_t RacesNeedingSetups(const progress::StageList& stages, const std::string& list) {
    // Two stages of 4 and 6 races that share a list make it 6. The result stays 0 for a list no
    // stage takes, which then has no race to cover.
    int32_t races = 0;
    for (const progress::StageSettings& stage : stages.stages)
        if (stage.aiSetups == list) races = std::max(races, stage.raceCount);
    return races;
}

// What a stage names in other files and in the code: its setups list and its look.
void CheckStageNames(const engine::JsonReader& json, const engine::AssetDatabase& db) {
    // Goes back to the JSON instead of the loaded StageList, so that a failure can point at the
    // very member that holds the wrong name.
    const engine::JsonReader stages = json.Member("stages");
    for (size_t i = 0; i < stages.Size(); ++i) {
        const engine::JsonReader setups = stages.At(i).Member("aiSetups");
        if (!db.Find<car::ListOfAISetups>(setups.String()))
            setups.Fail(setups.Written() + " names no list of opponent setups (ai/" +
                        setups.String() + ".json)");
        // Looks are part of the code, so this name is checked against the game's own table and not
        // against the database.
        const engine::JsonReader look = stages.At(i).Member("scenery");
        if (!FindStageLook(look.String()))
            look.Fail(look.Written() + " is no scenery look of the game (it has " +
                      StageLookNames() + ")");
    }
}

}  // namespace

// The check of needs comes last because it can only judge a complete set of data.
void LoadGameAssets(engine::AssetDatabase& db, const std::string& root) {
    ReloadGameAssets(db, root);
    CheckAssetNeeds(db, root);
}

// The database must not hold these assets yet: nothing is replaced, and a second load into the
// same one fails at the stage list, the first asset added.
void ReloadGameAssets(engine::AssetDatabase& db, const std::string& root) {
    // The rule below holds a copy of this path, since the database can ask it for a file after
    // this function has returned.
    const fs::path base(root);
    // Where a missing asset belongs, for the binder's messages: one file of a folder for each
    // drivetrain and driver, the rest in shared.json.
    db.SetHomeRule([base](const std::type_info& kind, std::string_view name) {
        if (kind == typeid(car::DrivetrainSettings))
            return (base / "drivetrains" / (std::string(name) + ".json")).string();
        if (kind == typeid(car::AISettings))
            return (base / "ai" / "settings" / (std::string(name) + ".json")).string();
        if (kind == typeid(car::ListOfAISetups))
            return (base / "ai" / (std::string(name) + ".json")).string();
        if (kind == typeid(car::PlayerCar)) return (base / "cars.json").string();
        if (kind == typeid(career::EconomySettings)) return (base / "economy.json").string();
        if (kind == typeid(progress::StageList)) return (base / "stages.json").string();
        if (kind == typeid(JobList)) return (base / "jobs.json").string();
        return (base / "shared.json").string();
    });
    // The stages first: the other files are checked against their races.
    const std::string stagesFile = (base / "stages.json").string();
    db.SetLoadingFile(stagesFile);
    // This document and its reader live until the function ends, unlike those in the blocks below,
    // because the stages' names are checked against them once the setups lists are in.
    const nlohmann::json stagesDoc = engine::ReadJsonFile(stagesFile);
    const engine::JsonReader stagesJson(stagesDoc, stagesFile);
    if (db.Find<engine::Asset>(kStagesAsset))
        stagesJson.Fail("an asset named \"stages\" exists already");
    progress::ReadStageList(stagesJson, db.Add<progress::StageList>(kStagesAsset));
    // The reference is held while many more assets are added, so an added asset must stay at its
    // address.
    const progress::StageList& stages = StagesOf(db);
    // Stages of 8, 5 and 6 races give 5. A start value of 6 is then refused although two of them
    // have a race 6, because it must fit whichever stage is played. front() needs at least one
    // stage.
    int32_t fewestRaces = stages.stages.front().raceCount;
    for (const progress::StageSettings& stage : stages.stages)
        fewestRaces = std::min(fewestRaces, stage.raceCount);
    {
        const std::string file = (base / "shared.json").string();
        db.SetLoadingFile(file);
        const nlohmann::json doc = engine::ReadJsonFile(file);
        ReadSharedAssets(engine::JsonReader(doc, file), db);
        // Has to follow ReadSharedAssets, because it looks for the variables in the database
        // before it reads their start values.
        CheckRaceStartValues(engine::JsonReader(doc, file), db, fewestRaces,
                             stages.stages.size() == 1);
    }
    // The readers of drivetrains and driver settings are handed no database, so these files cannot
    // refer to other assets. Those read with the database at hand come later.
    LoadEach<car::DrivetrainSettings>(db, base / "drivetrains", car::ReadDrivetrain);
    LoadEach<car::AISettings>(db, base / "ai" / "settings", car::ReadAISettings);
    // The looks are code, named before the data that names them.
    AddCarLooks(db);
    {
        const std::string file = (base / "cars.json").string();
        db.SetLoadingFile(file);
        const nlohmann::json doc = engine::ReadJsonFile(file);
        car::ReadPlayerCars(engine::JsonReader(doc, file), db);
    }
    {
        const std::string file = (base / "economy.json").string();
        db.SetLoadingFile(file);
        const nlohmann::json doc = engine::ReadJsonFile(file);
        const engine::JsonReader json(doc, file);
        if (db.Find<engine::Asset>(kEconomyAsset))
            json.Fail("an asset named \"economy\" exists already");
        career::ReadEconomy(json, db.Add<career::EconomySettings>(kEconomyAsset).economy);
    }
    // The lambda runs only inside this call, so capturing by reference is enough. The list's name,
    // taken from its file, decides how many races it must cover.
    LoadEach<car::ListOfAISetups>(
        db, base / "ai", [&db, &stages](const engine::JsonReader& json, car::ListOfAISetups& out) {
            car::ReadAISetups(json, db, RacesNeedingSetups(stages, out.Name()), out);
        });
    db.SetLoadingFile(stagesFile);
    // Must wait until the setups lists are loaded, or each stage's list would count as missing.
    CheckStageNames(stagesJson, db);
    for (const fs::path& file : JsonFiles(base / "quests")) {
        db.SetLoadingFile(file.string());
        // The quest loader takes the path and the database and adds its assets itself, so LoadEach
        // does not fit here.
        quests::LoadQuestFile(file.string(), db);
    }
    {
        const std::string file = (base / "jobs.json").string();
        db.SetLoadingFile(file);
        const nlohmann::json doc = engine::ReadJsonFile(file);
        const engine::JsonReader json(doc, file);
        if (db.Find<engine::Asset>(kJobsAsset)) json.Fail("an asset named \"jobs\" exists already");
        ReadJobList(json, db, db.Add<JobList>(kJobsAsset));
    }
    {
        const std::string file = (base / "dialogue" / "dialogue.json").string();
        db.SetLoadingFile(file);
        const nlohmann::json doc = engine::ReadJsonFile(file);
        dialogue::ReadDialogueAssets(engine::JsonReader(doc, file), db);
    }
    // After the quests: a dialogue's nodes may name quest events.
    db.SetLoadingFile((base / "dialogue" / "graphs").string());
    dialogue::LoadDialogueGraphs((base / "dialogue" / "graphs").string(), db);
    // Cleared so that assets added later are not put down to the last data file.
    db.SetLoadingFile({});
}

const progress::StageList& StagesOf(const engine::AssetDatabase& db) {
    return db.Get<progress::StageList>(kStagesAsset);
}

const progress::StageSettings& StageOf(const engine::AssetDatabase& db, int32_t stageId) {
    // Finds the stage by its number, not by its place in the list. The reference returned points
    // into the database and must not outlive it.
    const progress::StageSettings* stage = StagesOf(db).Find(stageId);
    if (!stage)
        throw engine::AssetError(db.FileOf(kStagesAsset, typeid(progress::StageList)), "$.stages",
                                 "has no stage " + std::to_string(stageId));
    return *stage;
}

std::string RaceName(int32_t stage, int32_t race) {
    std::string name = stage == 1 ? "" : "stage " + std::to_string(stage) + " ";
    return name.append("race ").append(std::to_string(race));
}

std::string AssetsFolder(const std::string& chosen, const char* argv0) {
    // A chosen folder is returned unchecked, so a wrong path only shows when the files are read.
    if (!chosen.empty()) return chosen;
    std::error_code ec;
    if (argv0 && *argv0) {
        // A relative argv0 is resolved against the current folder: build/redline started from
        // /work looks for /work/build/assets. With a bare program name it is the current folder's
        // own assets that is tried.
        const fs::path beside = fs::absolute(fs::path(argv0), ec).parent_path() / "assets";
        // An error here does not throw; it leads to the source tree's folder like a missing one.
        if (!ec && fs::is_directory(beside, ec)) return beside.string();
    }
    return REDLINE_SOURCE_ASSETS;
}

}  // namespace game
