#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "career/upgrade_levels.h"
#include "engine/core/log.h"

namespace game {

/// How "redline sim" runs its one race.
struct SimSettings {
    std::string dataDir;                                    // empty: a fresh temporary folder
    std::string logFile;                                    // empty: standard error only
    engine::LogLevel logLevel = engine::LogLevel::Warning;  // the lowest shown on standard error
    std::string assetsDir;                                  // empty: the default assets folder
    std::optional<uint64_t> seed;                           // none: a fresh one, printed
    float dt = 1.0f / 60.0f;

    int stage = 1;
    int race = 1;
    double maxTime = 120.0;
    float launchRpm = 0.0f;         // hold the throttle below this during the countdown; 0: never
    std::optional<float> shiftRpm;  // tap upshift at or above this
    std::string script;             // a drive script instead of the two rules above
    std::string profile = "good";   // the driver when neither rules nor a script are given
    bool json = false;
    std::string trace;   // JSON Lines, one object per frame
    std::string record;  // write the race's replay to this file

    career::UpgradeLevels upgrades;  // the player's car as bought; all 0: stock
    std::string careerFile;          // a career.json whose upgrades the car has instead
};

}  // namespace game
