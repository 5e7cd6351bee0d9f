/*
 * Turns the command line into an Options value, or into one line of complaint and an exit code.
 * ParseCommandLine declares the options on a CLI11 app and its four subcommands, with small
 * validators that check each value on its own while CLI11 parses. Lists, sizes and screenshot
 * times are kept as raw text and parsed afterwards, followed by the tests of options that exclude
 * one another. Race and stage numbers get only a rough bound at that point, because the stages are
 * not loaded yet. CheckRaceOptions completes that check and has to be called once they are.
 */
#include "game/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string_view>
#include <system_error>

#include "engine/assets/json_reader.h"
#include "engine/core/time.h"
#include "game/run_limits.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/workshop_scene.h"
#include "game/sim/driver_profile.h"
#include "progress/stage_list.h"

namespace game {

using engine::Quoted;
namespace {

// The highest RPM an option may name, well above every drivetrain's maximum.
constexpr double kMostRpm = 20000.0;
// The frame times --dt may name, in seconds.
constexpr double kShortestFrame = 0.0001;
// Taken from the engine's own constant, so the option's upper bound moves with it.
constexpr double kLongestFrame = engine::kLongestFrameTime;

// A bound as a person writes it: "0.0001", "20000", never a double's full digits.
std::string Readable(double value) {
    char text[64];
    // With fixed and no precision, to_chars writes the shortest digits that read back as the same
    // value, so 0.0001 does not turn into 1e-04. It adds no terminating null, hence the string
    // built from two pointers. A bound must fit the 64 characters in this form.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return {text, end};
}

std::string Readable(int64_t value) {
    return std::to_string(value);
}

// The text in full as a number of type T: no sign but a minus, no spaces, no hexadecimal.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    // from_chars stops at the first character it cannot use and still reports success, so "12x" is
    // caught only by comparing end with the end of the text. A number too large for T comes back
    // as an error in ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseFinite(std::string_view text, double& value) {
    // from_chars also reads "inf" and "nan". A NaN would slip through the range tests in Number,
    // since each comparison with it is false, so it has to be stopped here.
    return ParseWhole(text, value) && std::isfinite(value);
}

// Each validator below names the value and what is allowed; CLI11 puts the option in front.

// A whole number from low to high, in decimal digits. The text is rewritten in its plain form,
// since CLI11 would read a leading 0 as octal.
// A race's number: how many races there are is known once the stage is loaded
// (CheckRaceOptions), so here only its form and a first bound are checked.
CLI::Validator RaceNumber(int64_t high) {
    // A CLI11 validator returns its complaint, and an empty string means the value is accepted.
    // This one rewrites the text, so it must be attached with transform: check runs a validator on
    // a copy, and the rewriting would be lost.
    return CLI::Validator(
        [high](std::string& text) -> std::string {
            int64_t value = 0;
            if (!ParseWhole(text, value) || value < 1 || value > high)
                return Quoted(text).append(" is not a race number (a whole number from 1)");
            // For example "010" goes on as "10" and is read as ten, not eight.
            text = std::to_string(value);
            return {};
        },
        "RACE");
}

CLI::Validator WholeNumber(int64_t low, int64_t high) {
    std::string allowed = "a whole number from ";
    allowed.append(Readable(low)).append(" to ").append(Readable(high));
    // The lambda takes its own copy of the wording and the bounds, because CLI11 runs it during
    // the parse, long after this function has returned.
    return CLI::Validator(
        [allowed, low, high](std::string& text) -> std::string {
            int64_t value = 0;
            if (!ParseWhole(text, value) || value < low || value > high)
                return Quoted(text).append(" is not ").append(allowed);
            text = std::to_string(value);
            return {};
        },
        Readable(low).append(" to ").append(Readable(high)));
}

// Any seed of the generator: a whole number from 0 to 2^64 - 1 in decimal digits, nothing else.
CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            // An empty text passes all_of, and ParseWhole then refuses it. ParseWhole also refuses
            // 18446744073709551616, one above the highest seed, because it overflows uint64_t.
            const bool digits =
                std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || !ParseWhole(text, value)) {
                std::string message = Quoted(text);
                return message.append(" is not a seed: a whole number from 0 to ")
                    .append(std::to_string(std::numeric_limits<uint64_t>::max()))
                    .append(" in decimal digits");
            }
            text = std::to_string(value);
            return {};
        },
        "0 to 2^64-1");
}

// A number from low to high; with lowIncluded false, above low.
CLI::Validator Number(double low, double high, bool lowIncluded = true) {
    // The wording serves both the help text and the complaint: 0 and 20000 give "0 to 20000", or
    // "above 0, at most 20000" when the low end is left out.
    std::string range = lowIncluded ? "" : "above ";
    range.append(Readable(low)).append(lowIncluded ? " to " : ", at most ").append(Readable(high));
    return CLI::Validator(
        [range, low, high, lowIncluded](std::string& text) -> std::string {
            double value = 0.0;
            // With lowIncluded false, a value equal to low is refused too, so --exit-after 0 is an
            // error while --launch-rpm 0 is accepted. The text stays as typed, which is why check
            // is enough for this validator.
            if (!ParseFinite(text, value) || value > high || value < low ||
                (!lowIncluded && value == low))
                return Quoted(text)
                    .append(lowIncluded ? " is not a number from " : " is not a number ")
                    .append(range);
            return {};
        },
        range);
}

// One of the names, spelt exactly.
CLI::Validator OneOf(std::initializer_list<const char*> names) {
    // The names are copied into a vector that the lambda then owns, since an initializer_list does
    // not keep its array alive beyond the call.
    std::vector<std::string> known(names.begin(), names.end());
    std::string list;
    for (const std::string& name : known) list.append(list.empty() ? "" : ", ").append(name);
    return CLI::Validator(
        [known, list](std::string& text) -> std::string {
            if (std::find(known.begin(), known.end(), text) != known.end()) return {};
            return Quoted(text).append(" is not one of ").append(list);
        },
        list);
}

CLI::Validator ExistingFile() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            // The overload with an error code does not throw on a file system error: a path that
            // cannot be examined gives false and is refused like an absent one. A folder is
            // refused as well, as it is not a regular file.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return {};
            return Quoted(path).append(" is not an existing file");
        },
        "FILE");
}

CLI::Validator ExistingFolder() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            // As in ExistingFile, a path that cannot be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_directory(path, ec)) return {};
            return Quoted(path).append(" is not an existing folder");
        },
        "FOLDER");
}

// A folder the run may make itself: any name but the empty one, which names none.
CLI::Validator FolderName() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            if (!path.empty()) return {};
            return Quoted(path).append(
                " names no folder (leave the option out for the default one)");
        },
        "FOLDER");
}

// A file to write: its folder must be there already (the run makes no folders for it).
CLI::Validator FileInExistingFolder() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            const std::filesystem::path folder = std::filesystem::path(path).parent_path();
            std::error_code ec;
            // A bare name such as "out.png" has an empty parent path, which stands for the current
            // folder and is accepted. "shots/" has the parent "shots" and would pass the folder
            // test, so the trailing slash is refused separately. The file itself may exist already
            // or not.
            if (!path.empty() && path.back() != '/' &&
                (folder.empty() || std::filesystem::is_directory(folder, ec)))
                return {};
            return Quoted(path).append(" is not a file in an existing folder");
        },
        "FILE");
}

// CLI11's own message with every control character escaped, so that it stays one line.
std::string Printable(std::string_view message) {
    // Quoted does the escaping; the first and last characters, its quotation marks, are then cut
    // off again.
    const std::string quoted = Quoted(message);
    return quoted.substr(1, quoted.size() - 2);
}

// The arguments no option took, quoted: "argument \"x\"" or "arguments \"x\" \"y\"".
std::string Unexpected(std::initializer_list<const CLI::App*> apps) {
    std::vector<std::string> extras;
    // remaining() gives only the leftovers of the app it is called on, so the caller has to pass
    // the program and each subcommand. Their arguments come out grouped by app, in the order of
    // the list.
    for (const CLI::App* app : apps)
        for (const std::string& extra : app->remaining()) extras.push_back(extra);
    std::string text = extras.size() == 1 ? "argument" : "arguments";
    for (const std::string& extra : extras) text.append(" ").append(Quoted(extra));
    return text;
}

// "SECONDS:FILE.png"; the file part may itself hold colons.
bool ParseScreenshot(const std::string& text, Options::Screenshot& out) {
    // The first colon divides the text, so "1.5:a:b.png" means second 1.5 and the file "a:b.png".
    // A text with nothing before or after that colon is refused.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    out.file = text.substr(colon + 1);
    // The length must be tested first: for a name shorter than four characters, size() - 4 would
    // wrap round and compare would throw. Asking for more than four also refuses a bare ".png".
    // The file is already stored in out by now, so out counts only when the result is true.
    const bool png = out.file.size() > 4 && out.file.compare(out.file.size() - 4, 4, ".png") == 0;
    return ParseFinite(std::string_view(text).substr(0, colon), out.seconds) &&
           out.seconds >= 0.0 && out.seconds <= kLongestGameTime && png;
}

// A whole number from the first to the last character.
bool ParseInt(std::string_view text, int& out) {
    return ParseWhole(text, out);
}

// The most races a stage can have; the loaded stage's own count is checked once it is read
// (CheckRaceOptions).
constexpr int kRaces = progress::StageSettings::kMaxRaces;
// A first bound on a stage's number; the loaded stages' own count is checked with the races.
constexpr int kStages = 1000;

// "1-6", "2", "1,3,5" or a mix; every race between 1 and lastRace. Empty on a fault.
std::vector<int> ParseRaces(const std::string& text, int lastRace) {
    std::vector<int> races;
    size_t at = 0;
    // The test is <= so that a trailing comma yields one more, empty item, which ParseInt refuses.
    // An empty text gives one empty item and fails the same way.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item(text.data() + at, comma - at);
        const size_t dash = item.find('-');
        int first = 0, last = 0;
        // A lone number is read into both ends, so "2" becomes the range 2 to 2. In "-2" the dash
        // is taken for a range with no start, and the item is refused.
        const bool ok =
            dash == std::string_view::npos
                ? ParseInt(item, first) && ParseInt(item, last)
                : ParseInt(item.substr(0, dash), first) && ParseInt(item.substr(dash + 1), last);
        // The bounds are tested before the loop below, so one item adds at most lastRace numbers
        // however large the typed ones are. A backward range such as "3-1" is refused and does not
        // count as empty.
        if (!ok || first < 1 || last > lastRace || first > last) return {};
        for (int race = first; race <= last; ++race) races.push_back(race);
        at = comma + 1;
    }
    // Items may overlap: "1-3,2" gathers 1, 2, 3, 2 and ends as 1, 2, 3. unique drops only
    // neighbours that are equal, so the sort has to come first.
    std::sort(races.begin(), races.end());
    races.erase(std::unique(races.begin(), races.end()), races.end());
    return races;
}

// "good,human": names of the lab's profiles, each once, kept in the lab's order. Empty on a fault.
std::vector<std::string> ParseProfiles(const std::string& text, std::string& unknown) {
    std::vector<std::string> asked;
    size_t at = 0;
    // As in ParseRaces, a trailing comma or an empty text yields an empty name, which is then
    // reported as the unknown one.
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
    // Walking the known names, not the asked ones, gives the fixed order and drops repeats. At
    // least one name was asked and all were found known, so a good list does not come back empty,
    // and the caller can take empty for a fault.
    for (std::string_view name : kProfileNames)
        if (std::find(asked.begin(), asked.end(), name) != asked.end()) profiles.emplace_back(name);
    return profiles;
}

// "900x700": each side from 200 to 8192 screen points.
bool ParseWindowSize(const std::string& text, Options& options) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    // A second "x" stays in the height's text and makes it fail, so "900x700x2" is refused. The
    // options are written only after both sides have passed, so a refused size leaves the defaults
    // in place.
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
    // Both registrations bind the same variables, so "redline --headless" and "redline play
    // --headless" set the same field.
    app.add_flag("--headless", options.headless,
                 "run without a window or sound, at the fixed --dt");
    app.add_option("--scene", options.scene,
                   std::string("start in this scene instead of the menu: ") + kMenuScene + ", " +
                       kWorkshopScene +
                       " or a stage's (gameplayScene in assets/stages.json, MAIN_Scene_VORDEL "
                       "as shipped)");
    app.add_option("--input", options.input,
                   "play a script of lines 'SECONDS tap|press|release NAME' and "
                   "'SECONDS drag NAME DX DY DURATION' (game seconds since start; NAME: an "
                   "interface object, touched at its centre)")
        ->check(ExistingFile());
    // The low end is left out, so a run cannot be asked to end at time 0.
    app.add_option("--exit-after", options.exitAfter, "end the run at this game time in seconds")
        ->check(Number(0.0, kLongestGameTime, false));
    app.add_option("--trace", options.trace, "write one JSON object per frame to this file")
        ->check(FileInExistingFolder());
    app.add_option("--record", options.record,
                   "write a replay of the last race played to this file (redline replay FILE "
                   "shows it again)")
        ->check(FileInExistingFolder());
    app.add_flag("--fullscreen", options.fullscreen,
                 "fill the display instead of a portrait window (a window if it is refused)");
    app.add_option("--window,--window-size", windowSize,
                   "open the window at WIDTHxHEIGHT screen points instead of 450x975");
    // The values are gathered as text, and ParseScreenshot takes them apart after the parse, when
    // each one is checked.
    app.add_option(
        "--screenshot-at", screenshots,
        "write what the player sees at this game time to a PNG file, as SECONDS:FILE.png "
        "(repeatable)");
    app.add_option("--ads", options.ads,
                   "adverts: off (calls are only logged) or placeholder "
                   "(labelled stand-ins are drawn)")
        ->check(OneOf({"off", "placeholder"}));
}

void AddShared(CLI::App& app, Options& options, std::string& logLevel) {
    // The program, "sim" and "play" get this whole set. "balance" and "replay" declare only the
    // few of these options they take, so a change to one here may need the same change there.
    app.add_option("--data-dir", options.dataDir, "folder for the save file")->check(FolderName());
    app.add_option("--log-file", options.logFile, "also write log lines to this file")
        ->check(FileInExistingFolder());
    app.add_option("--log-level", logLevel,
                   "the least weighty log lines shown on standard error: debug, info, warning "
                   "(default) or error; the log file takes every line")
        ->check(OneOf({"debug", "info", "warning", "error"}));
    app.add_option("--assets", options.assetsDir, "folder of the authored data")
        ->check(ExistingFolder());
    app.add_option("--seed", options.seed, "seed of the shared random generator")
        ->transform(Seed());
    app.add_option("--dt", options.dt, "fixed frame time in seconds")
        ->check(Number(kShortestFrame, kLongestFrame));
}

}  // namespace

// Returns nothing when the run should go on, 0 after printing help and 2 after a refusal. On a
// refusal the options may be partly filled, so they count only when nothing is returned.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err) {
    CLI::App cli{
        "Redline: a drag-racing game. Without a subcommand it opens the game window, as "
        "\"redline play\" does.",
        "redline"};
    // No subcommand or one: a bare "redline" is valid, and at most one of the parsed() tests below
    // can hold.
    cli.require_subcommand(0, 1);
    // CLI11 keeps references to these strings and to the options, and fills them during cli.parse.
    // They have to live until then, and hold nothing useful before it.
    std::string logLevel;
    AddShared(cli, options, logLevel);
    std::vector<std::string> screenshots;
    std::string windowSize;
    AddWindow(cli, options, screenshots, windowSize);

    CLI::App* sim =
        cli.add_subcommand("sim", "run one race headless, from scene start to the results");
    AddShared(*sim, options, logLevel);
    // kStages is only a first bound. A number within it that the game has no stage for is refused
    // later, by CheckRaceOptions.
    sim->add_option("--stage", options.stage, "stage number (default 1)")
        ->transform(WholeNumber(1, kStages));
    sim->add_option("--race", options.race, "race number")->transform(RaceNumber(kRaces));
    sim->add_option("--max-time", options.maxTime, "give up after this many game seconds")
        ->check(Number(0.0, kLongestGameTime, false));
    // 0 is allowed and means that the throttle is not held in the countdown, which is why the low
    // end is included here but not for --shift-rpm.
    sim->add_option("--launch-rpm", options.launchRpm,
                    "hold the throttle during the countdown while the RPM is below this (0: never)")
        ->check(Number(0.0, kMostRpm));
    sim->add_option("--shift-rpm", options.shiftRpm,
                    "tap upshift whenever the RPM is at or above this")
        ->check(Number(0.0, kMostRpm, false));
    sim->add_option(
           "--profile", options.profile,
           "drive as this balance-lab driver when neither the rules nor a script are given: "
           "good (default), human, sloppy, masher or reactor")
        ->check(OneOf({"good", "human", "sloppy", "masher", "reactor"}));
    sim->add_option(
           "--script", options.script,
           "drive by a script of lines 'SECONDS press throttle', 'SECONDS release throttle', "
           "'SECONDS tap upshift'; the buttons may also go by their --input names, "
           "ThrottleButton and UpshiftButton")
        ->check(ExistingFile());
    sim->add_flag("--json", options.json, "print one JSON object instead of the summary");
    sim->add_option("--trace", options.trace, "write one JSON object per frame to this file")
        ->check(FileInExistingFolder());
    sim->add_option("--record", options.record,
                    "write a replay of the race to this file (redline replay FILE --verify "
                    "checks it)")
        ->check(FileInExistingFolder());

    CLI::App* balance = cli.add_subcommand(
        "balance",
        "race driver profiles against races and seeds headless, and print a Markdown table");
    std::string races;
    std::string profiles;
    balance->add_option("--assets", options.assetsDir, "folder of the authored data")
        ->check(ExistingFolder());
    balance->add_option("--dt", options.dt, "fixed frame time in seconds")
        ->check(Number(kShortestFrame, kLongestFrame));
    balance->add_option("--stage", options.stage, "the stage whose races are run (default 1)")
        ->transform(WholeNumber(1, kStages));
    // There is no validator here: ParseRaces reads the list after the parse and reports a fault in
    // it.
    balance->add_option("--races", races,
                        "races to run, as 1-6, 2 or 1,3,5 (default: every race of the stage)");
    balance->add_option("--seeds", options.seeds, "run seeds 1 to N (default 100)")
        ->transform(WholeNumber(1, 100000));
    balance->add_option(
        "--profiles", profiles,
        "comma-separated drivers: ideal, good, human, sloppy, masher, reactor (default all)");
    balance
        ->add_option("--jobs", options.jobs,
                     "threads to race in (default: one per hardware thread)")
        ->transform(WholeNumber(1, 1024));
    balance->add_flag("--json", options.json, "print one JSON object instead of the table");
    balance
        ->add_option("--grid", options.gridRace,
                     "print this race's launch x shift grid search: the best point and every cell")
        ->transform(RaceNumber(kRaces));
    balance
        ->add_option("--plot", options.plot,
                     "write the grid of every race run as a heat map to this PNG file")
        ->check(FileInExistingFolder());

    CLI::App* replay = cli.add_subcommand(
        "replay", "watch a recorded race again in the window, or check it frame by frame");
    std::string speed;
    replay->add_option("FILE", options.replayFile, "the replay file")
        ->required()
        ->check(ExistingFile());
    // Both names set verify and leave options.headless alone, so "replay --headless" is the frame
    // check and not the headless run of the whole game.
    replay->add_flag("--verify,--headless", options.verify,
                     "run it headless at full speed and check every frame against the file");
    replay->add_flag("--force", options.force,
                     "play it even when it was recorded with other authored data");
    // The speeds are matched as text, so "0.50" or "1.0" is refused although its value is on the
    // list.
    replay->add_option("--speed", speed, "watch at 0.25, 0.5, 1 (default) or 2 times real time")
        ->check(OneOf({"0.25", "0.5", "1", "2"}));
    replay->add_option("--assets", options.assetsDir, "folder of the authored data")
        ->check(ExistingFolder());
    replay->add_option("--log-file", options.logFile, "also write log lines to this file")
        ->check(FileInExistingFolder());
    replay
        ->add_option("--log-level", logLevel,
                     "the least weighty log lines shown on standard error: debug, info, "
                     "warning (default) or error")
        ->check(OneOf({"debug", "info", "warning", "error"}));
    replay->add_flag("--fullscreen", options.fullscreen, "fill the display instead of a window");
    replay->add_option("--window,--window-size", windowSize,
                       "open the window at WIDTHxHEIGHT screen points instead of 450x975");

    CLI::App* play = cli.add_subcommand("play", "run the whole game, from the menu scene");
    AddShared(*play, options, logLevel);
    AddWindow(*play, options, screenshots, windowSize);

    // The handlers go from the particular to the general. CallForHelp, ValidationError and
    // ExtrasError all derive from ParseError, so putting that one first would swallow them and
    // report a request for help as a failure.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Picks the help of the subcommand that was typed, so "redline sim --help" lists the
        // options of "sim" and a bare "redline --help" those of the program.
        out << (sim->parsed()       ? sim->help()
                : balance->parsed() ? balance->help()
                : replay->parsed()  ? replay->help()
                : play->parsed()    ? play->help()
                                    : cli.help());
        return 0;
    } catch (const CLI::ValidationError& e) {
        // The validators above wrote it, the value quoted and escaped.
        err << "redline: " << e.what() << " (see redline --help)\n";
        return 2;
    } catch (const CLI::ExtrasError&) {
        // All five apps are passed, since a stray argument stays with the app that was parsing
        // when it turned up.
        err << "redline: unexpected " << Unexpected({&cli, sim, balance, replay, play})
            << " (see redline --help)\n";
        return 2;
    } catch (const CLI::ParseError& e) {
        // These messages are CLI11's own and may repeat typed text as it came, hence the escaping
        // through Printable.
        err << "redline: " << Printable(e.what()) << " (see redline --help)\n";
        return 2;
    }
    if (!windowSize.empty() && !ParseWindowSize(windowSize, options)) {
        // The complaint names the option as it was typed.
        const bool alias = std::any_of(argv + 1, argv + argc, [](const char* arg) {
            return std::string_view(arg).starts_with("--window-size");
        });
        err << "redline: " << (alias ? "--window-size" : "--window") << ": " << Quoted(windowSize)
            << " is not WIDTHxHEIGHT with each from 200 to 8192 (see redline --help)\n";
        return 2;
    }
    // The shots are stored in the order typed. The first bad one ends the parse, with those before
    // it already in the options.
    for (const std::string& text : screenshots) {
        Options::Screenshot shot;
        if (!ParseScreenshot(text, shot)) {
            err << "redline: --screenshot-at: " << Quoted(text)
                << " is not SECONDS:FILE.png with SECONDS from 0 to " << Readable(kLongestGameTime)
                << " (see redline --help)\n";
            return 2;
        }
        options.screenshots.push_back(shot);
    }
    // OneOf has let through only its four names, so a name added to its lists must also be one
    // that ParseLogLevel knows, as the result is used without a test.
    if (!logLevel.empty()) options.logLevel = *engine::ParseLogLevel(logLevel);
    // Tells a typed frame time from the default, even when the two are equal. It counts --dt on
    // the program and on "play", not the one given to "sim" or "balance".
    options.dtGiven = cli.count("--dt") > 0 || play->count("--dt") > 0;
    if (options.headless && !options.screenshots.empty()) {
        err << "redline: --screenshot-at needs the window; leave out --headless (see redline "
               "--help)\n";
        return 2;
    }
    // The blocks below set the mode for "sim", "replay" and "balance". "play" and a bare "redline"
    // have none, so for them the mode keeps its initial value.
    if (sim->parsed()) {
        options.mode = Mode::Sim;
        // A launch RPM of 0 means no launch rule and so does not clash with a script. The
        // validator of --shift-rpm refuses 0, so a shift RPM that was given counts here.
        if (!options.script.empty() && (options.launchRpm > 0.0f || options.shiftRpm)) {
            err << "redline: --script drives the car by itself; leave out --launch-rpm and "
                   "--shift-rpm (see redline --help)\n";
            return 2;
        }
        // Counts the option instead of looking at its value: "--profile good" names the default
        // driver but is still a choice, and clashes with the other ways of driving.
        if (sim->count("--profile") > 0 &&
            (!options.script.empty() || options.launchRpm > 0.0f || options.shiftRpm)) {
            err << "redline: --profile is a driver of its own; leave out --script, --launch-rpm "
                   "and "
                   "--shift-rpm (see redline --help)\n";
            return 2;
        }
    }
    if (replay->parsed()) {
        options.mode = Mode::Replay;
        if (!speed.empty()) options.speed = std::stod(speed);
        // The typed text is tested, not the number, so --verify with "--speed 1" is refused too,
        // although 1 is the default speed.
        if (options.verify && !speed.empty()) {
            err << "redline: --speed is for watching; --verify runs at full speed (see redline "
                   "--help)\n";
            return 2;
        }
    }
    if (balance->parsed()) {
        options.mode = Mode::Balance;
        if (!races.empty()) options.races = ParseRaces(races, kRaces);
        // An empty list stands for every race of the stage, so a list that failed to parse must be
        // refused here; otherwise a typing mistake would run them all.
        if (!races.empty() && options.races.empty()) {
            err << "redline: --races: " << Quoted(races)
                << " is not a list of races such as 1-6, 2 or 1,3,5 (see redline --help)\n";
            return 2;
        }
        // Asks whether the option was given, not whether its text is empty, so an empty list of
        // drivers is refused as well.
        if (balance->count("--profiles") > 0) {
            std::string unknown;
            options.profiles = ParseProfiles(profiles, unknown);
            if (options.profiles.empty()) {
                err << "redline: --profiles: " << Quoted(unknown)
                    << " is not a driver; use ideal, good, human, sloppy, masher or reactor (see "
                       "redline --help)\n";
                return 2;
            }
        }
        if (!options.plot.empty() &&
            (options.plot.size() <= 4 ||
             options.plot.compare(options.plot.size() - 4, 4, ".png") != 0)) {
            err << "redline: --plot: " << Quoted(options.plot)
                << " is not a FILE.png (see redline --help)\n";
            return 2;
        }
    }
    return std::nullopt;
}

// The second half of the check, for once the stages are loaded. Returns the first fault found as a
// line without the "redline: " in front, or an empty string when the numbers fit.
std::string CheckRaceOptions(const Options& options, const progress::StageList& stages) {
    const progress::StageSettings* stage = stages.Find(options.stage);
    // The stage comes first, since the races below are measured against its raceCount.
    if (!stage)
        return "--stage: " + std::to_string(options.stage) +
               " is not a stage of the game (it has stages 1 to " +
               std::to_string(stages.stages.size()) + ")";
    // With a raceCount of 6, for instance, race 7 gives "--race: 7 is not a race of the stage (the
    // stage has races 1 to 6)".
    const int last = stage->raceCount;
    const auto outside = [last](int race) { return race < 1 || race > last; };
    const std::string allowed = "the stage has races 1 to " + std::to_string(last);
    // options.race holds a number in the other modes too, so only a sim is held to it. The grid
    // race and the list need no test of the mode: left out, they are empty and pass.
    if (options.mode == Mode::Sim && outside(options.race))
        return "--race: " + std::to_string(options.race) + " is not a race of the stage (" +
               allowed + ")";
    if (options.gridRace && outside(*options.gridRace))
        return "--grid: " + std::to_string(*options.gridRace) + " is not a race of the stage (" +
               allowed + ")";
    // Only the first race outside the stage is named. ParseRaces has sorted the list, so that is
    // the lowest one.
    for (int race : options.races)
        if (outside(race))
            return "--races: " + std::to_string(race) + " is not a race of the stage (" + allowed +
                   ")";
    return {};
}

}  // namespace game
