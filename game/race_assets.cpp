/*
 * Fills one table with pointers to the shared variables, events, settings and sounds, looking each
 * up in the asset database by its type and name. Each member takes the address of the object that
 * Get refers to, so all holders of the table work on the same objects and see each other's
 * changes. The names are plain strings, so a misspelt one shows up when this runs, not when it is
 * compiled.
 */
#include "game/race_assets.h"

namespace game {

RaceAssets RaceAssets::From(const engine::AssetDatabase& db) {
    // The members have no initialisers and hold garbage until assigned below, so a pointer added
    // to the struct needs its own line here.
    RaceAssets a;
    // The database is const, yet the variables and events it hands out can be written through
    // these pointers.
    a.currentRaceId = &db.Get<framework::IntVariable>("_currentRaceId");
    a.isLaunchCountingDown = &db.Get<framework::BoolVariable>("_isLaunchCountingDown");
    a.onLaunchCountdownStart = &db.Get<framework::GameEvent>("_onLaunchCountdownStart");
    a.launchCountdownTime = &db.Get<framework::FloatVariable>("_launchCountdownTime");
    a.onLaunchCountdownCompleted = &db.Get<framework::GameEvent>("_onLaunchCountdownCompleted");
    a.onThrottleButtonPressed = &db.Get<framework::GameEvent>("_onThrottleButtonPressed");
    a.onThrottleButtonReleased = &db.Get<framework::GameEvent>("_onThrottleButtonReleased");
    a.onUpshift = &db.Get<framework::GameEvent>("_onUpshift");
    a.carSpeed = &db.Get<framework::FloatVariable>("_carSpeed");
    a.engineRPM = &db.Get<framework::FloatVariable>("_engineRPM");
    a.currentGear = &db.Get<car::GearSO>("_currentGear");
    a.onGearChanged = &db.Get<framework::GameEvent>("_onGearChanged");
    a.engineBackfire = &db.Get<framework::GameEvent>("_engineBackfire");
    a.playerCarProgressInRace = &db.Get<framework::FloatVariable>("_playerCarProgressInRace");
    a.opponentCarProgressInRace = &db.Get<framework::FloatVariable>("_opponentCarProgressInRace");
    a.onCarExitEnviroSetup = &db.Get<framework::IntEvent>("_onCarExitEnviroSetup");
    a.onPlayerFinishedRace = &db.Get<framework::GameEvent>("_onPlayerFinishedRace");
    a.onRaceFinish = &db.Get<framework::GameEvent>("_onRaceFinish");
    a.isRaceFinished = &db.Get<framework::BoolVariable>("_isRaceFinished");
    a.raceResults = &db.Get<race::RaceResults>("_raceResults");
    a.stageSelected = &db.Get<framework::IntEvent>("_stageSelected");
    a.raceSelected = &db.Get<framework::IntEvent>("_raceSelected");
    a.isScrollInteractable = &db.Get<framework::BoolVariable>("_isScrollInteractable");
    a.playerDrivetrain = &db.Get<car::DrivetrainSettings>("player");
    a.aiSetups = &db.Get<car::ListOfAISetups>("setups");
    a.engineLoop = &db.Get<engine::AudioClip>("engine_loop");
    a.engineIdle = &db.Get<engine::AudioClip>("engine_idle");
    // The sound itself; engineBackfire above is the event.
    a.engineBackfireClip = &db.Get<engine::AudioClip>("engine_backfire");
    a.musicLoop = &db.Get<engine::AudioClip>("music_loop");
    return a;
}

}  // namespace game
