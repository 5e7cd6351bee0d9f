#include "game/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <ostream>
#include <string_view>

#include "game/scenes/gameplay_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/workshop_scene.h"
#include "game/sim/driver_profile.h"
#include "progress/stage_settings.h"

namespace game {
namespace {

// "SECONDS:FILE.png"; the file part may itself hold colons.
bool ParseScreenshot(const std::string& text, Options::Screenshot& out) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    const std::string seconds = text.substr(0, colon);
    const auto [end, ec] =
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), out.seconds);
    out.file = text.substr(colon + 1);
    const bool png = out.file.size() > 4 && out.file.compare(out.file.size() - 4, 4, ".png") == 0;
    return ec == std::errc() && end == seconds.data() + seconds.size() && out.seconds >= 0.0 && png;
}

// A whole number from the first to the last character.
bool ParseInt(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The most races a stage can have; the loaded stage's own count is checked once it is read
// (CheckRaceOptions).
constexpr int kRaces = progress::StageSettings::kMaxRaces;

// "1-6", "2", "1,3,5" or a mix; every race between 1 and lastRace. Empty on a fault.
std::vector<int> ParseRaces(const std::string& text, int lastRace) {
    std::vector<int> races;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item(text.data() + at, comma - at);
        const size_t dash = item.find('-');
        int first = 0, last = 0;
        const bool ok =
            dash == std::string_view::npos
                ? ParseInt(item, first) && ParseInt(item, last)
                : ParseInt(item.substr(0, dash), first) && ParseInt(item.substr(dash + 1), last);
        if (!ok || first < 1 || last > lastRace || first > last) return {};
        for (int race = first; race <= last; ++race) races.push_back(race);
        at = comma + 1;
    }
    std::sort(races.begin(), races.end());
    races.erase(std::unique(races.begin(), races.end()), races.end());
    return races;
}

// "good,human": names of the lab's profiles, each once, kept in the lab's order. Empty on a fault.
std::vector<std::string> ParseProfiles(const std::string& text, std::string& unknown) {
    std::vector<std::string> asked;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        asked.emplace_back(text, at, comma - at);
        at = comma + 1;
    }
    for (const std::string& name : asked)
        if (std::find(std::begin(kProfileNames), std::end(kProfileNames), name) ==
            std::end(kProfileNames)) {
            unknown = name;
            return {};
        }
    std::vector<std::string> profiles;
    for (std::string_view name : kProfileNames)
        if (std::find(asked.begin(), asked.end(), name) != asked.end()) profiles.emplace_back(name);
    return profiles;
}

// "900x700": each side from 200 to 8192 screen points.
bool ParseWindowSize(const std::string& text, Options& options) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    if (!ParseInt(std::string_view(text).substr(0, x), width) ||
        !ParseInt(std::string_view(text).substr(x + 1), height))
        return false;
    if (width < 200 || height < 200 || width > 8192 || height > 8192) return false;
    options.windowWidth = width;
    options.windowHeight = height;
    return true;
}

// The window's own options, on the program and on "play".
void AddWindow(CLI::App& app, Options& options, std::vector<std::string>& screenshots,
               std::string& windowSize) {
    app.add_flag("--headless", options.headless,
                 "run without a window or sound, at the fixed --dt");
    app.add_option("--scene", options.scene,
                   std::string("start in this scene instead of the menu: ") + kMenuScene + ", " +
                       kWorkshopScene + " or the stage's (gameplayScene in assets/stage.json, " +
                       progress::StageSettings().gameplayScene + " as shipped)");
    app.add_option("--input", options.input,
                   "play a script of lines 'SECONDS tap|press|release NAME' and "
                   "'SECONDS drag NAME DX DY DURATION' (game seconds since start; NAME: an "
                   "interface object, touched at its centre)")
        ->check(CLI::ExistingFile);
    app.add_option("--exit-after", options.exitAfter, "end the run at this game time in seconds")
        ->check(CLI::PositiveNumber);
    app.add_option("--trace", options.trace, "write one JSON object per frame to this file");
    app.add_flag("--fullscreen", options.fullscreen,
                 "fill the display instead of a portrait window (a window if it is refused)");
    app.add_option("--window,--window-size", windowSize,
                   "open the window at WIDTHxHEIGHT screen points instead of 450x975");
    app.add_option(
        "--screenshot-at", screenshots,
        "write what the player sees at this game time to a PNG file, as SECONDS:FILE.png "
        "(repeatable)");
    app.add_option("--ads", options.ads,
                   "adverts: off (calls are only logged) or placeholder "
                   "(labelled stand-ins are drawn)")
        ->check(CLI::IsMember({"off", "placeholder"}));
}

void AddShared(CLI::App& app, Options& options, std::string& logLevel) {
    app.add_option("--data-dir", options.dataDir, "folder for the save file");
    app.add_option("--log-file", options.logFile, "also write log lines to this file");
    app.add_option("--log-level", logLevel,
                   "the least weighty log lines shown on standard error: debug, info, warning "
                   "(default) or error; the log file takes every line")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    app.add_option("--assets", options.assetsDir, "folder of the authored data")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "seed of the shared random generator");
    app.add_option("--dt", options.dt, "fixed frame time in seconds")
        ->check(CLI::Range(0.0001f, 0.25f));
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err) {
    CLI::App cli{
        "Redline: a drag-racing game. Without a subcommand it opens the game window, as "
        "\"redline play\" does.",
        "redline"};
    cli.require_subcommand(0, 1);
    std::string logLevel;
    AddShared(cli, options, logLevel);
    std::vector<std::string> screenshots;
    std::string windowSize;
    AddWindow(cli, options, screenshots, windowSize);

    CLI::App* sim =
        cli.add_subcommand("sim", "run one race headless, from scene start to the results");
    AddShared(*sim, options, logLevel);
    sim->add_option("--race", options.race, "race number")->check(CLI::Range(1, kRaces));
    sim->add_option("--max-time", options.maxTime, "give up after this many game seconds")
        ->check(CLI::PositiveNumber);
    sim->add_option("--launch-rpm", options.launchRpm,
                    "hold the throttle during the countdown while the RPM is below this (0: never)")
        ->check(CLI::NonNegativeNumber);
    sim->add_option("--shift-rpm", options.shiftRpm,
                    "tap upshift whenever the RPM is at or above this")
        ->check(CLI::PositiveNumber);
    sim->add_option(
           "--profile", options.profile,
           "drive as this balance-lab driver when neither the rules nor a script are given: "
           "good (default), human, sloppy or masher")
        ->check(CLI::IsMember({"good", "human", "sloppy", "masher"}));
    sim->add_option(
           "--script", options.script,
           "drive by a script of lines 'SECONDS press throttle', 'SECONDS release throttle', "
           "'SECONDS tap upshift'; the buttons may also go by their --input names, "
           "ThrottleButton and UpshiftButton")
        ->check(CLI::ExistingFile);
    sim->add_flag("--json", options.json, "print one JSON object instead of the summary");
    sim->add_option("--trace", options.trace, "write one JSON object per frame to this file");

    CLI::App* balance = cli.add_subcommand(
        "balance",
        "race driver profiles against races and seeds headless, and print a Markdown table");
    std::string races;
    std::string profiles;
    balance->add_option("--assets", options.assetsDir, "folder of the authored data")
        ->check(CLI::ExistingDirectory);
    balance->add_option("--dt", options.dt, "fixed frame time in seconds")
        ->check(CLI::Range(0.0001f, 0.25f));
    balance->add_option("--races", races,
                        "races to run, as 1-6, 2 or 1,3,5 (default: every race of the stage)");
    balance->add_option("--seeds", options.seeds, "run seeds 1 to N (default 100)")
        ->check(CLI::Range(1, 100000));
    balance->add_option(
        "--profiles", profiles,
        "comma-separated drivers: ideal, good, human, sloppy, masher (default all)");
    balance
        ->add_option("--jobs", options.jobs,
                     "threads to race in (default: one per hardware thread)")
        ->check(CLI::Range(1, 1024));
    balance->add_flag("--json", options.json, "print one JSON object instead of the table");
    balance
        ->add_option("--grid", options.gridRace,
                     "print this race's launch x shift grid search: the best point and every cell")
        ->check(CLI::Range(1, kRaces));
    balance->add_option("--plot", options.plot,
                        "write the grid of every race run as a heat map to this PNG file");

    CLI::App* play = cli.add_subcommand("play", "run the whole game, from the menu scene");
    AddShared(*play, options, logLevel);
    AddWindow(*play, options, screenshots, windowSize);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << (sim->parsed()       ? sim->help()
                : balance->parsed() ? balance->help()
                : play->parsed()    ? play->help()
                                    : cli.help());
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "redline: " << e.what() << " (see redline --help)\n";
        return 2;
    }
    if (!windowSize.empty() && !ParseWindowSize(windowSize, options)) {
        // The complaint names the option as it was typed.
        const bool alias = std::any_of(argv + 1, argv + argc, [](const char* arg) {
            return std::string_view(arg).starts_with("--window-size");
        });
        err << "redline: " << (alias ? "--window-size" : "--window") << ": \"" << windowSize
            << "\" is not WIDTHxHEIGHT with each from 200 to 8192 (see redline --help)\n";
        return 2;
    }
    for (const std::string& text : screenshots) {
        Options::Screenshot shot;
        if (!ParseScreenshot(text, shot)) {
            err << "redline: --screenshot-at: \"" << text
                << "\" is not SECONDS:FILE.png (see redline --help)\n";
            return 2;
        }
        options.screenshots.push_back(shot);
    }
    if (!logLevel.empty()) options.logLevel = *engine::ParseLogLevel(logLevel);
    options.dtGiven = cli.count("--dt") > 0 || play->count("--dt") > 0;
    if (options.headless && !options.screenshots.empty()) {
        err << "redline: --screenshot-at needs the window; leave out --headless (see redline "
               "--help)\n";
        return 2;
    }
    if (sim->parsed()) {
        options.mode = Mode::Sim;
        if (!options.script.empty() && (options.launchRpm > 0.0f || options.shiftRpm)) {
            err << "redline: --script drives the car by itself; leave out --launch-rpm and "
                   "--shift-rpm (see redline --help)\n";
            return 2;
        }
        if (sim->count("--profile") > 0 &&
            (!options.script.empty() || options.launchRpm > 0.0f || options.shiftRpm)) {
            err << "redline: --profile is a driver of its own; leave out --script, --launch-rpm "
                   "and "
                   "--shift-rpm (see redline --help)\n";
            return 2;
        }
    }
    if (balance->parsed()) {
        options.mode = Mode::Balance;
        if (!races.empty()) options.races = ParseRaces(races, kRaces);
        if (!races.empty() && options.races.empty()) {
            err << "redline: --races: \"" << races
                << "\" is not a list of races such as 1-6, 2 or 1,3,5 (see redline --help)\n";
            return 2;
        }
        if (balance->count("--profiles") > 0) {
            std::string unknown;
            options.profiles = ParseProfiles(profiles, unknown);
            if (options.profiles.empty()) {
                err << "redline: --profiles: \"" << unknown
                    << "\" is not a driver; use ideal, good, human, sloppy or masher (see redline "
                       "--help)\n";
                return 2;
            }
        }
        if (!options.plot.empty() &&
            (options.plot.size() <= 4 ||
             options.plot.compare(options.plot.size() - 4, 4, ".png") != 0)) {
            err << "redline: --plot: \"" << options.plot
                << "\" is not a FILE.png (see redline --help)\n";
            return 2;
        }
    }
    return std::nullopt;
}

std::string CheckRaceOptions(const Options& options, const progress::StageSettings& stage) {
    const int last = stage.raceCount;
    const auto outside = [last](int race) { return race < 1 || race > last; };
    const std::string allowed = "the stage has races 1 to " + std::to_string(last);
    if (options.mode == Mode::Sim && outside(options.race))
        return "--race: " + std::to_string(options.race) + " is not a race of the stage (" +
               allowed + ")";
    if (options.gridRace && outside(*options.gridRace))
        return "--grid: " + std::to_string(*options.gridRace) + " is not a race of the stage (" +
               allowed + ")";
    for (int race : options.races)
        if (outside(race))
            return "--races: " + std::to_string(race) + " is not a race of the stage (" + allowed +
                   ")";
    return {};
}

}  // namespace game
