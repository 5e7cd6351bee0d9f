#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "desktop/commands/shared_options.h"
#include "tools/balance/balance_settings.h"

namespace game {

/// "redline balance": the tools' balance lab (RunBalance).
class BalanceCommand {
public:
    explicit BalanceCommand(BalanceSettings& settings) : settings_(settings) {}

    /// Declares the subcommand and its options on the program's command line.
    CLI::App& Declare(CLI::App& program);
    /// The fields of the settings that shared options fill.
    SharedOptions Shared();
    /// Once parsed: reads what CLI11 took as text. Returns the fault as one line, or empty.
    std::string Finish();

private:
    BalanceSettings& settings_;
    CLI::App* app_ = nullptr;
    std::string races_;
    std::string profiles_;
    std::string upgrades_;
};

}  // namespace game
