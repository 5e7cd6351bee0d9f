/*
 * Turns the program's arguments into a CommandLine, or into an exit status when the run should end
 * at once. ParseCommandLine declares the options of every command, lets CLI11 fill the settings
 * inside line, and then has the command objects finish them. Play's Finish runs first whatever the
 * command, as its options are also the program's own; for another command, CarryOver and that
 * command's Finish follow. The first fault ends the chain.
 */
#include "desktop/command_line.h"

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/commands/balance_command.h"
#include "desktop/commands/option_checks.h"
#include "desktop/commands/play_command.h"
#include "desktop/commands/replay_command.h"
#include "desktop/commands/sim_command.h"
#include "engine/assets/json_reader.h"

namespace game {

using engine::Quoted;
namespace {

// The arguments no option took, quoted: "argument \"x\"" or "arguments \"x\" \"y\"".
std::string Unexpected(std::initializer_list<const CLI::App*> apps) {
    // remaining() lists only the leftovers of the command it is asked of, so every command has to
    // be passed in.
    std::vector<std::string> extras;
    for (const CLI::App* app : apps)
        for (const std::string& extra : app->remaining()) extras.push_back(extra);
    std::string text = extras.size() == 1 ? "argument" : "arguments";
    for (const std::string& extra : extras) text.append(" ").append(Quoted(extra));
    return text;
}

}  // namespace

const std::string& CommandLine::LogFile() const {
    // Without a default label, a compiler that warns about unhandled enumerators points here when
    // a Command is added.
    switch (command) {
        case Command::Sim:
            return sim.logFile;
        case Command::Replay:
            return replay.logFile;
        case Command::Play:
        case Command::Balance:
            break;
    }
    return play.logFile;
}

// Must pick the same settings as LogFile for every command, or one command's level would apply to
// another's log.
engine::LogLevel CommandLine::LogLevel() const {
    switch (command) {
        case Command::Sim:
            return sim.logLevel;
        case Command::Replay:
            return replay.logLevel;
        case Command::Play:
        case Command::Balance:
            break;
    }
    return play.logLevel;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line,
                                    std::ostream& out, std::ostream& err) {
    CLI::App cli{
        "Redline: a drag-racing game. Without a subcommand it opens the game window, as "
        "\"redline play\" does.",
        "redline"};
    cli.require_subcommand(0, 1);
    PlayCommand playCommand(line.play);
    SimCommand simCommand(line.sim);
    BalanceCommand balanceCommand(line.balance);
    ReplayCommand replayCommand(line.replay);
    // Play's options are declared on the program here and on the play subcommand below, both
    // filling line.play, so that --dt works with or without the word play.
    playCommand.Declare(cli);
    CLI::App& sim = simCommand.Declare(cli);
    CLI::App& balance = balanceCommand.Declare(cli);
    CLI::App& replay = replayCommand.Declare(cli);
    CLI::App& play = *cli.add_subcommand("play", "run the whole game, from the menu scene");
    playCommand.Declare(play);

    try {
        // ParseError is the base of the three classes caught before it, so its handler has to stay
        // last, or it would take help requests and turn them into status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << (sim.parsed()       ? sim.help()
                : balance.parsed() ? balance.help()
                : replay.parsed()  ? replay.help()
                : play.parsed()    ? play.help()
                                   : cli.help());
        return 0;
    } catch (const CLI::ValidationError& e) {
        // The validators wrote it, the value quoted and escaped.
        err << "redline: " << e.what() << " (see redline --help)\n";
        return 2;
    } catch (const CLI::ExtrasError&) {
        err << "redline: unexpected " << Unexpected({&cli, &sim, &balance, &replay, &play})
            << " (see redline --help)\n";
        return 2;
    } catch (const CLI::ParseError& e) {
        err << "redline: " << Printable(e.what()) << " (see redline --help)\n";
        return 2;
    }
    // Skips the program's name, so argc must be at least 1.
    const std::span<const char* const> args(argv + 1, argv + argc);
    // Asked of both places the option is declared, since CLI11 counts each apart.
    line.play.dtGiven = cli.count("--dt") > 0 || play.count("--dt") > 0;
    std::string fault = playCommand.Finish(args);
    if (fault.empty() && sim.parsed()) {
        line.command = Command::Sim;
        CarryOver(cli, playCommand.Shared(), sim, simCommand.Shared());
        fault = simCommand.Finish();
    }
    if (fault.empty() && replay.parsed()) {
        line.command = Command::Replay;
        CarryOver(cli, playCommand.Shared(), replay, replayCommand.Shared());
        fault = replayCommand.Finish(args);
    }
    if (fault.empty() && balance.parsed()) {
        line.command = Command::Balance;
        CarryOver(cli, playCommand.Shared(), balance, balanceCommand.Shared());
        fault = balanceCommand.Finish();
    }
    if (!fault.empty()) {
        err << "redline: " << fault << " (see redline --help)\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace game
