#pragma once

#include <string>

#include "engine/assets/asset_database.h"
#include "progress/stage_settings.h"

namespace game {

/// Loads every authored data asset under root (normally the project's assets/ folder):
///   shared.json              shared events, variables and the current-gear slot
///   stage.json               the StageSettings named "stage": the races and their scene
///   drivetrains/NAME.json    DrivetrainSettings named NAME
///   ai/settings/NAME.json    AISettings named NAME
///   ai/setups.json           the ListOfAISetups named "setups"; each opponent's name and look
///   cars.json                the player's car: "_playerCar", a PlayerCar naming its drivetrain
///                            and its look (the looks are code, game/scenes/car_looks.h)
///   quests/*.json            quests, tasks and what they need (quests/quest_asset_reader.h)
///   dialogue/dialogue.json   the dialogue's shared events and characters
///   dialogue/graphs/NAME.json  the DialogueGraph named NAME
/// Throws engine::AssetError with one line naming the file, the member and the fault, also for
/// data the race cannot use (see the readers), a start value of _currentRaceId that is not a race
/// of the stage, or a _launchCountdownTime above 10 seconds (0 or less ends the countdown at
/// once). Then checks that every asset the game takes from the data is there and of its kind
/// (CheckAssetNeeds in game/asset_needs.h): one line naming the file, the asset and who needs it
/// for the first that is not, one warning for each absent sound.
void LoadGameAssets(engine::AssetDatabase& db, const std::string& root);

/// LoadGameAssets without the check of what the game needs, for loading again data that the run
/// has checked already (the balance lab gives each race fresh data): the check builds every scene.
void ReloadGameAssets(engine::AssetDatabase& db, const std::string& root);

/// The stage LoadGameAssets read.
const progress::StageSettings& StageOf(const engine::AssetDatabase& db);

/// The assets folder to load: chosen when one is, else the one next to the program (argv0, when
/// known), else the source tree's.
std::string AssetsFolder(const std::string& chosen, const char* argv0 = nullptr);

}  // namespace game
