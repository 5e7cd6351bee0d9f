#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "desktop/commands/replay_settings.h"
#include "engine/core/log.h"
#include "game/play/play_settings.h"
#include "tools/balance/balance_settings.h"
#include "tools/sim/sim_settings.h"

namespace game {

/// Play: the game ("redline" or "redline play"); Sim: "redline sim"; Balance: "redline balance";
/// Replay: "redline replay FILE".
enum class Command { Play, Sim, Balance, Replay };

/// What the command line asked for: the command and its settings. The program's own options are
/// play's.
struct CommandLine {
    Command command = Command::Play;
    PlaySettings play;
    SimSettings sim;
    BalanceSettings balance;
    ReplaySettings replay;

    /// The log of the command: the lab's is the program's, as it takes no log options itself.
    const std::string& LogFile() const;
    engine::LogLevel LogLevel() const;
};

/// Parses the arguments into the command line. Returns an exit status when the program should
/// stop now: 0 after --help (printed to out), 2 after a bad argument (one line on err).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                    std::ostream& out, std::ostream& err);

}  // namespace game
