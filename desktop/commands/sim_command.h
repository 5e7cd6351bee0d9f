#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "desktop/commands/shared_options.h"
#include "tools/sim/sim_settings.h"

namespace game {

/// "redline sim": one race headless, run by the tools' sim runner (RunSim).
class SimCommand {
public:
    explicit SimCommand(SimSettings& settings) : settings_(settings) {}

    /// Declares the subcommand and its options on the program's command line.
    CLI::App& Declare(CLI::App& program);
    /// The fields of the settings that shared options fill.
    SharedOptions Shared();
    /// Once parsed: checks the options together. Returns the fault as one line, or empty.
    std::string Finish();

private:
    SimSettings& settings_;
    CLI::App* app_ = nullptr;
    std::string upgrades_;
};

}  // namespace game
