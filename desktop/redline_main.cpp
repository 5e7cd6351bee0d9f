/*
 * Runs the program once from its arguments to its exit status. The command line is parsed first,
 * then the assets folders, the log level and the log file are settled, and only then is the chosen
 * command run, so that they are in place for it. An std::exception that a command lets through is
 * logged and becomes status 1.
 */
#include "desktop/redline_main.h"

#include <exception>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "desktop/command_line.h"
#include "desktop/commands/play_command.h"
#include "desktop/commands/replay_command.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "game/game_assets.h"
#include "game/run_heading.h"
#include "tools/balance/balance_lab.h"
#include "tools/sim/race_sim.h"

namespace game {
namespace {

// The program may run more than once in a process (the tests): each run leaves standard error
// as it found it.
class StderrLevel {
public:
    explicit StderrLevel(engine::LogLevel level) : previous_(engine::Log::StderrLevel()) {
        engine::Log::SetStderrLevel(level);
    }
    ~StderrLevel() { engine::Log::SetStderrLevel(previous_); }
    // A copy would put the old level back a second time, perhaps in the middle of another run.
    StderrLevel(const StderrLevel&) = delete;
    StderrLevel& operator=(const StderrLevel&) = delete;

private:
    engine::LogLevel previous_;
};

}  // namespace

int RedlineMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // A status here means the run is already over, before a log file is opened or a command
    // started.
    if (auto status = ParseCommandLine(argc, argv, line, out, err)) return *status;
    // Every run loads the same folder: the program's own when none is given.
    const char* program = argc > 0 ? argv[0] : nullptr;
    // The loop holds pointers so that the folders in line itself are rewritten, whichever command
    // was chosen.
    for (std::string* assets : {&line.play.assetsDir, &line.sim.assetsDir, &line.balance.assetsDir,
                                &line.replay.assetsDir})
        *assets = AssetsFolder(*assets, program);
    // Declared outside the try block, so the level asked for still holds when the handler below
    // logs its error.
    const StderrLevel shown(line.LogLevel());
    try {
        // Opened inside the try block, so an exception from opening it is reported like one from a
        // command.
        std::unique_ptr<engine::LogFile> logFile;
        if (!line.LogFile().empty())
            logFile = std::make_unique<engine::LogFile>(line.LogFile(), RunHeading());
        switch (line.command) {
            case Command::Sim:
                return RunSim(line.sim, out, err);
            case Command::Balance:
                return RunBalance(line.balance, out, err);
            case Command::Replay:
                return ReplayCommand::Run(line.replay, out, err);
            case Command::Play:
                break;
        }
        return PlayCommand::Run(line.play, out, err);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}

}  // namespace game
