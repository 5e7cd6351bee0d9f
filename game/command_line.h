#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "progress/stage_list.h"

namespace game {

/// Play: the game ("redline" or "redline play"); Sim: "redline sim"; Balance: "redline balance";
/// Replay: "redline replay FILE".
enum class Mode { Play, Sim, Balance, Replay };

/// What the command line asked for.
struct Options {
    Mode mode = Mode::Play;

    // Shared by every mode.
    std::string dataDir;  // empty: the platform's per-user folder (sim: a fresh temporary one)
    std::string logFile;  // empty: standard error only
    engine::LogLevel logLevel = engine::LogLevel::Warning;  // the lowest shown on standard error
    std::string assetsDir;                                  // empty: the default assets folder
    float dt = 1.0f / 60.0f;
    bool dtGiven = false;  // a window run then steps at dt instead of following the real clock
    std::optional<uint64_t> seed;  // none: a fresh one, printed

    // The headless race.
    int stage = 1;  // also the balance lab's
    int race = 1;
    double maxTime = 120.0;
    float launchRpm = 0.0f;         // hold the throttle below this during the countdown; 0: never
    std::optional<float> shiftRpm;  // tap upshift at or above this
    std::string script;             // a drive script instead of the two rules above
    std::string profile = "good";   // the driver when neither rules nor a script are given
    bool json = false;
    std::string trace;  // JSON Lines, one object per frame

    // The balance lab.
    std::vector<int> races;             // ascending, each once; empty: every race
    int seeds = 100;                    // seeds 1 to this
    std::vector<std::string> profiles;  // empty: every profile, in the lab's order
    int jobs = 0;                       // 0: one per hardware thread
    std::optional<int> gridRace;        // print this race's grid search
    std::string plot;                   // write the grids as a PNG here

    // The whole app.
    bool headless = false;
    std::string scene;                // empty: the menu scene
    std::string input;                // an input script
    std::optional<double> exitAfter;  // game seconds since the app started
    bool fullscreen = false;
    int windowWidth = 0;  // 0: the window's own size
    int windowHeight = 0;
    struct Screenshot {
        double seconds;
        std::string file;
    };
    std::vector<Screenshot> screenshots;  // --screenshot-at SECONDS:FILE.png
    std::string ads = "off";              // off | placeholder

    // Replays.
    std::string record;      // play and sim: write the last race played to this file
    std::string replayFile;  // the replay to watch or check
    bool verify = false;     // check it headless instead of showing it
    bool force = false;      // play it even when it was recorded with other authored data
    double speed = 1.0;      // watch at this many times real time
};

/// Parses the arguments into options. Returns an exit status when the program should stop now:
/// 0 after --help (printed to out), 2 after a bad argument (one line on err).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err);

/// The race numbers of options against the loaded stage: an error line without the program's
/// name, or empty when they fit.
std::string CheckRaceOptions(const Options& options, const progress::StageList& stages);

}  // namespace game
