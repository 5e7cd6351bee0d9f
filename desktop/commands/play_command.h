#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "desktop/commands/shared_options.h"
#include "game/play/play_settings.h"

namespace game {

/// "redline play", and the program without a subcommand: the whole game, in a window or headless.
class PlayCommand {
public:
    explicit PlayCommand(PlaySettings& settings) : settings_(settings) {}

    /// Declares play's options on app: the program's own and "play"'s both fill the settings.
    void Declare(CLI::App& app);
    /// The fields of the settings that shared options fill.
    SharedOptions Shared();
    /// Once parsed: reads what CLI11 took as text and checks the options together. Returns the
    /// fault as one line, or empty.
    std::string Finish(std::span<const char* const> args);

    /// Headless: the whole app without a window, at the fixed dt, until exitAfter; else the
    /// window's play. Returns the process's exit status.
    static int Run(const PlaySettings& settings, std::ostream& out, std::ostream& err);

private:
    PlaySettings& settings_;
    std::vector<std::string> screenshots_;
    std::string windowSize_;
};

}  // namespace game
