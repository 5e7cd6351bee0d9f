#include "game/command_line.h"

#include <CLI/CLI.hpp>
#include <ostream>

namespace game {

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err) {
    CLI::App cli{"Redline: a drag-racing game. Until the race exists this runs a headless "
                 "demonstration of the engine and its shared events and variables.",
                 "redline"};
    cli.add_option("--seconds", options.seconds, "how long to run, in game seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--dt", options.dt, "fixed frame time in seconds")
        ->check(CLI::Range(0.0001f, 0.25f));
    cli.add_option("--seed", options.seed, "seed of the shared random generator");
    cli.add_option("--data-dir", options.dataDir, "folder for saved data");
    cli.add_option("--log-file", options.logFile, "also write log lines to this file");
    cli.add_option("--assets", options.assetsDir, "folder of the authored data")
        ->check(CLI::ExistingDirectory);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "redline: " << e.what() << " (see redline --help)\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace game
