/*
 * Takes the options of the balance lab in two stages. Declare registers them with CLI11, which
 * writes numbers and flags straight into the settings but leaves the race, profile and upgrade
 * lists as text in the members. Finish, run after the parse, turns those lists into settings and
 * refuses options that cannot go together. Faults come back as one line, the first found ending
 * the check; a list that was not given leaves its setting as it was.
 */
#include "desktop/commands/balance_command.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "desktop/commands/option_checks.h"
#include "desktop/commands/upgrade_list.h"
#include "engine/assets/json_reader.h"
#include "game/sim/driver_profile.h"

namespace game {

using engine::Quoted;
namespace {

// A whole number from the first to the last character.
bool ParseInt(std::string_view text, int& out) {
    return ParseWhole(text, out);
}

// "1-6", "2", "1,3,5" or a mix; every race between 1 and lastRace. Empty on a fault.
std::vector<int> ParseRaces(const std::string& text, int lastRace) {
    std::vector<int> races;
    size_t at = 0;
    // The bound includes text.size() so that a trailing comma yields an empty last item: "1," is
    // refused rather than read as race 1.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item(text.data() + at, comma - at);
        const size_t dash = item.find('-');
        int first = 0, last = 0;
        // A lone number is parsed into both ends, so "2" is the range 2 to 2. A second dash, as in
        // "1-3-5", stays in the last part and fails its parse, as does the empty part before the
        // dash in "-3".
        const bool ok =
            dash == std::string_view::npos
                ? ParseInt(item, first) && ParseInt(item, last)
                : ParseInt(item.substr(0, dash), first) && ParseInt(item.substr(dash + 1), last);
        // Checked before the loop below, so a range such as 1-999999999 is refused without being
        // filled in.
        if (!ok || first < 1 || last > lastRace || first > last) return {};
        for (int race = first; race <= last; ++race) races.push_back(race);
        at = comma + 1;
    }
    // unique drops only neighbouring repeats, hence the sort: "3,1-3" gives 3, 1, 2, 3, then 1, 2,
    // 3.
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
    // Splitting yields at least one name even from an empty text, so once every name is known the
    // result has an entry, and an empty result can only mean a fault.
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

}  // namespace

CLI::App& BalanceCommand::Declare(CLI::App& program) {
    CLI::App& balance = *program.add_subcommand(
        "balance",
        "race driver profiles against races and seeds headless, and print a Markdown table");
    // Finish asks this subcommand which options were given, so Declare has to come first.
    app_ = &balance;
    AddSharedOptions(balance, Shared());
    // transform keeps the validator's rewritten text, which check would not: "010" arrives as 10
    // instead of the octal 8.
    balance.add_option("--stage", settings_.stage, "the stage whose races are run (default 1)")
        ->transform(WholeNumber(1, kStages));
    balance.add_option("--races", races_,
                       "races to run, as 1-6, 2 or 1,3,5 (default: every race of the stage)");
    balance.add_option("--upgrades", upgrades_,
                       "race the car with these upgrades, as engine=2,gearbox=1,launch=0 (any of "
                       "the three, levels 0 to 3; default: the stock car)");
    balance.add_option("--seeds", settings_.seeds, "run seeds 1 to N (default 100)")
        ->transform(WholeNumber(1, 100000));
    balance.add_option(
        "--profiles", profiles_,
        "comma-separated drivers: ideal, good, human, sloppy, masher, reactor (default all)");
    balance
        .add_option("--jobs", settings_.jobs,
                    "threads to race in (default: one per hardware thread)")
        ->transform(WholeNumber(1, 1024));
    balance.add_flag("--json", settings_.json, "print one JSON object instead of the table");
    balance.add_flag(
        "--economy", settings_.economy,
        "instead of the table: what a reactor earns winning every race once up to "
        "the last one, and the cheapest upgrades that reach each of the lab's targets");
    balance
        .add_option("--grid", settings_.gridRace,
                    "print this race's launch x shift grid search: the best point and every cell")
        ->transform(RaceNumber(kRaces));
    balance
        .add_option("--plot", settings_.plot,
                    "write the grid of every race run as a heat map to this PNG file")
        ->check(FileInExistingFolder());
    return balance;
}

SharedOptions BalanceCommand::Shared() {
    // The lab races seeds 1 to --seeds, each in a temporary data folder of its own.
    return SharedOptions::Of(settings_);
}

std::string BalanceCommand::Finish() {
    // count tells a given option from a default, so even --stage 1 is refused beside --economy.
    if (settings_.economy)
        for (const char* option :
             {"--stage", "--races", "--profiles", "--upgrades", "--grid", "--plot", "--json"})
            if (app_->count(option) > 0)
                return std::string(
                           "--economy races its own drivers, races and upgrades; leave "
                           "out ") +
                       option;
    if (app_->count("--upgrades") > 0) {
        std::string fault = ReadUpgradeList(upgrades_, settings_.upgrades);
        if (!fault.empty()) return fault;
    }
    if (!races_.empty()) settings_.races = ParseRaces(races_, kRaces);
    if (!races_.empty() && settings_.races.empty())
        return "--races: " + Quoted(races_) + " is not a list of races such as 1-6, 2 or 1,3,5";
    if (app_->count("--profiles") > 0) {
        std::string unknown;
        settings_.profiles = ParseProfiles(profiles_, unknown);
        if (settings_.profiles.empty())
            return "--profiles: " + Quoted(unknown) +
                   " is not a driver; use ideal, good, human, sloppy, masher or reactor";
    }
    // The length test refuses a bare ".png" and keeps size() - 4 from wrapping below zero. The
    // ending is compared exactly, so "grid.PNG" is refused.
    const std::string& plot = settings_.plot;
    if (!plot.empty() && (plot.size() <= 4 || plot.compare(plot.size() - 4, 4, ".png") != 0))
        return "--plot: " + Quoted(plot) + " is not a FILE.png";
    return {};
}

}  // namespace game
