#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "car/drivetrain_settings.h"
#include "career/pay.h"
#include "career/upgrade_levels.h"
#include "engine/assets/asset_database.h"
#include "engine/core/app.h"
#include "game/sim/drive_script.h"
#include "game/sim/driver_profile.h"
#include "race/race_result.h"
#include "race/time_slip.h"

namespace game {

enum class LaunchOutcome { Unknown, Perfect, TooSlow, TooMuchRPM };

/// "perfect", "tooSlow", "tooMuchRPM" or "unknown".
const char* LaunchOutcomeName(LaunchOutcome launch);

/// What one headless race is run with.
struct RaceRunSetup {
    int stage = 1;
    int race = 1;
    uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    double maxTime = 120.0;  // game seconds from scene start before the run gives up
    std::string dataDir;     // the save file's folder; must exist
    DriverProfile profile;
    std::vector<DriveAction> script;  // when not empty, drives instead of the profile
    career::UpgradeLevels upgrades;   // the player's car as bought; all 0: stock
    /// Game seconds to go on after both cars are through (the results screen fades in and saves
    /// a win); 0 ends the run in the frame the race finishes.
    double runOnAfterFinish = 0.0;
    /// When set, called with the race's app once it is set up and before the race's scene is
    /// built; what it returns lives until just before the app goes (a replay recorder).
    std::function<std::shared_ptr<void>(engine::App&)> attach;
};

/// How it went.
struct RaceRunResult {
    bool finished = false;  // false: --max-time ran out first
    LaunchOutcome launch = LaunchOutcome::Unknown;
    std::vector<race::RaceResult> results;  // the finishing list, fastest first
    float playerTime = 0.0f;
    float opponentTime = 0.0f;
    bool playerWon = false;
    /// The progress was saved and the save file written (only a win saves; a failed save is
    /// logged as an error and leaves this false).
    bool saved = false;
    /// The time slips of both cars.
    race::TimeSlip playerSlip;
    race::TimeSlip opponentSlip;
    /// What the career pays for the race as it went, by the data's economy.
    career::Pay pay;
};

/// Points the database's player car at its drivetrain with these upgrades, by the data's economy
/// (career::FitPlayerCar), and returns that drivetrain: the car the race's driver sees on the dial.
const car::DrivetrainSettings& FitRaceCar(const engine::AssetDatabase& db,
                                          const career::UpgradeLevels& upgrades);

/// Runs one race of the real gameplay scene in a headless app of its own, from scene start,
/// with a SimDriver on the real buttons. The database must be one that no other race is using at
/// the same time. afterFrame, when set, is called after every frame with the game seconds since
/// scene start.
RaceRunResult RunRace(const engine::AssetDatabase& db, const RaceRunSetup& setup,
                      const std::function<void(engine::App&, double)>& afterFrame = {});

/// The driver's own seed for a race's seed: apart from it, so that the driver's draws never
/// line up with the shared generator's.
uint64_t DriverSeed(uint64_t raceSeed);

/// A new player's hint card holds the race back until its OK is tapped: taps it as a finger
/// would, through the pointer dispatch of the race's next frame, so the race runs from the
/// scene's start and a recording of it holds the tap. Nothing when the scene shows no card.
void CloseStartCard(engine::App& app);

}  // namespace game
