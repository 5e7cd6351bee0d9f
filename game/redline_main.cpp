/*
 * Runs the program once and returns its exit status. The command line is parsed into Options,
 * standard error gets the chosen log level, an optional log file is opened, and control goes to
 * the one runner that fits the mode.
 */
#include "game/redline_main.h"

#include <exception>
#include <memory>
#include <ostream>

#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "game/balance/balance_lab.h"
#include "game/command_line.h"
#include "game/game_assets.h"
#include "game/play/play_session.h"
#include "game/replay/replay_command.h"
#include "game/run_heading.h"
#include "game/sim/race_sim.h"
#include "game/window/window_play.h"

namespace game {
namespace {

// The program may run more than once in a process (the tests): each run leaves standard error
// as it found it.
class StderrLevel {
public:
    // The old level is read in the initializer, before the body changes it; the destructor puts it
    // back.
    explicit StderrLevel(engine::LogLevel level) : previous_(engine::Log::StderrLevel()) {
        engine::Log::SetStderrLevel(level);
    }
    ~StderrLevel() { engine::Log::SetStderrLevel(previous_); }
    StderrLevel(const StderrLevel&) = delete;
    StderrLevel& operator=(const StderrLevel&) = delete;

private:
    engine::LogLevel previous_;
};

}  // namespace

int RedlineMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options options;
    // A status here means the run is already over, so it is returned before any log level changes.
    if (auto status = ParseCommandLine(argc, argv, options, out, err)) return *status;
    if (options.assetsDir.empty())
        options.assetsDir = DefaultAssetsFolder(argc > 0 ? argv[0] : nullptr);
    // Declared outside the try block, so the chosen level still applies when the handler logs the
    // error.
    const StderrLevel shown(options.logLevel);
    try {
        std::unique_ptr<engine::LogFile> logFile;
        if (!options.logFile.empty())
            logFile = std::make_unique<engine::LogFile>(options.logFile, RunHeading());
        if (options.mode == Mode::Sim) return RunSim(options, out, err);
        if (options.mode == Mode::Balance) return RunBalance(options, out, err);
        if (options.mode == Mode::Replay) return RunReplay(options, out, err);
        // Headless matters only once the other three modes are ruled out.
        if (options.headless) return RunHeadlessPlay(options, out, err);
        return RunWindowPlay(options, out, err);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}

}  // namespace game
