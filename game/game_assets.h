#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/asset_database.h"
#include "progress/stage_list.h"

namespace game {

/// Loads every authored data asset under root (normally the project's assets/ folder):
///   shared.json              shared events, variables and the current-gear slot
///   stages.json              the StageList named "stages": each stage's races, gameplay scene,
///                            setups list and scenery look, and the strip's closing card
///   drivetrains/NAME.json    DrivetrainSettings named NAME
///   ai/settings/NAME.json    AISettings named NAME
///   ai/NAME.json             the ListOfAISetups named NAME (setups.json: stage 1's, "setups");
///                            each opponent's name and look
///   economy.json             the EconomySettings named "economy": the career's pay, prices and
///                            upgrade effects (career/economy_reader.h)
///   cars.json                the player's car: "_playerCar", a PlayerCar naming its drivetrain
///                            and its look (the looks are code, game/scenes/car_looks.h)
///   quests/*.json            quests, tasks and what they need (quests/quest_asset_reader.h)
///   dialogue/dialogue.json   the dialogue's shared events and characters
///   dialogue/graphs/NAME.json  the DialogueGraph named NAME
/// Throws engine::AssetError with one line naming the file, the member and the fault, also for
/// data the race cannot use (see the readers), a stage whose setups list or look does not exist,
/// a setups list without a setup for each race of a stage that takes it, a start value of
/// _currentRaceId that is not a race of every stage, or a _launchCountdownTime above 10 seconds (0
/// or less ends the countdown at once). Then checks that every asset the game takes from the data
/// is there and of its kind (CheckAssetNeeds in game/asset_needs.h): one line naming the file, the
/// asset and who needs it for the first that is not, one warning for each absent sound.
void LoadGameAssets(engine::AssetDatabase& db, const std::string& root);

/// LoadGameAssets without the check of what the game needs, for loading again data that the run
/// has checked already (the balance lab gives each race fresh data): the check builds every scene.
void ReloadGameAssets(engine::AssetDatabase& db, const std::string& root);

/// The stages LoadGameAssets read.
const progress::StageList& StagesOf(const engine::AssetDatabase& db);
/// The stage of this number; throws engine::AssetError when there is none.
const progress::StageSettings& StageOf(const engine::AssetDatabase& db, int32_t stageId);

/// How messages name a race: "race 3" for race 3 of stage 1, as before there were stages,
/// "stage 2 race 3" for one of a later stage.
std::string RaceName(int32_t stage, int32_t race);

/// The assets folder to load: chosen when one is, else the one next to the program (argv0, when
/// known), else the source tree's.
std::string AssetsFolder(const std::string& chosen, const char* argv0 = nullptr);

}  // namespace game
