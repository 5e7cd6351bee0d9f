#pragma once

#include "car/drivetrain_settings.h"
#include "car/gear_so.h"
#include "car/list_of_ai_setups.h"
#include "engine/audio/audio_clip.h"
#include "engine/assets/asset_database.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "framework/int_event.h"
#include "framework/int_variable.h"
#include "race/race_results.h"

namespace game {

/// The shared assets of the menus and the race, looked up once by name. They live in the asset database for the
/// whole run, so scenes keep these pointers freely.
struct RaceAssets {
    /// Throws std::out_of_range naming the first asset that is missing or of another kind.
    static RaceAssets From(const engine::AssetDatabase& db);

    framework::IntVariable* currentRaceId;
    framework::BoolVariable* isLaunchCountingDown;
    framework::GameEvent* onLaunchCountdownStart;
    framework::FloatVariable* launchCountdownTime;
    framework::GameEvent* onLaunchCountdownCompleted;
    framework::GameEvent* onThrottleButtonPressed;
    framework::GameEvent* onThrottleButtonReleased;
    framework::GameEvent* onUpshift;
    framework::FloatVariable* carSpeed;
    framework::FloatVariable* engineRPM;
    car::GearSO* currentGear;
    framework::GameEvent* onGearChanged;
    framework::GameEvent* engineBackfire;
    framework::FloatVariable* playerCarProgressInRace;
    framework::FloatVariable* opponentCarProgressInRace;
    framework::IntEvent* onCarExitEnviroSetup;
    framework::GameEvent* onPlayerFinishedRace;
    framework::GameEvent* onRaceFinish;
    framework::BoolVariable* isRaceFinished;
    race::RaceResults* raceResults;
    framework::IntEvent* stageSelected;
    framework::IntEvent* raceSelected;
    framework::BoolVariable* isScrollInteractable;
    const car::DrivetrainSettings* playerDrivetrain;
    const car::ListOfAISetups* aiSetups;
    const engine::AudioClip* engineLoop;
    const engine::AudioClip* engineIdle;
    const engine::AudioClip* engineBackfireClip;
    const engine::AudioClip* musicLoop;
};

}  // namespace game
