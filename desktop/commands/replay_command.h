#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <span>
#include <string>

#include "desktop/commands/replay_settings.h"
#include "desktop/commands/shared_options.h"

namespace game {

/// "redline replay FILE": the race in the window in real time (at --speed), or with --verify
/// (or --headless) re-run at full speed and checked frame by frame.
class ReplayCommand {
public:
    explicit ReplayCommand(ReplaySettings& settings) : settings_(settings) {}

    /// Declares the subcommand and its options on the program's command line.
    CLI::App& Declare(CLI::App& program);
    /// The fields of the settings that shared options fill.
    SharedOptions Shared();
    /// Once parsed: reads what CLI11 took as text and checks the options together. Returns the
    /// fault as one line, or empty.
    std::string Finish(std::span<const char* const> args);

    /// Prints one line; returns 0, 1 for a bad or mismatched file or a replay that parts from its
    /// recording.
    static int Run(const ReplaySettings& settings, std::ostream& out, std::ostream& err);

private:
    ReplaySettings& settings_;
    std::string speed_;
    std::string windowSize_;
};

}  // namespace game
