/*
 * Declares the options of the "sim" subcommand and checks that those given make sense together;
 * running the race is left to RunSim. Most options go straight into SimSettings, while the upgrade
 * list waits as text until Finish reads it. Declare must run before Finish, which asks the stored
 * subcommand which options were typed. Finish lets through one way of driving and one source of
 * upgrades, and returns the first clash it finds.
 */
#include "desktop/commands/sim_command.h"

#include "desktop/commands/option_checks.h"
#include "desktop/commands/upgrade_list.h"
#include "game/run_limits.h"

namespace game {

CLI::App& SimCommand::Declare(CLI::App& program) {
    CLI::App& sim =
        *program.add_subcommand("sim", "run one race headless, from scene start to the results");
    // Kept so that Finish can count the typed options; it is null until Declare has run.
    app_ = &sim;
    const SharedOptions shared = Shared();
    AddSharedOptions(sim, shared);
    sim.add_option("--stage", settings_.stage, "stage number (default 1)")
        ->transform(WholeNumber(1, kStages));
    sim.add_option("--race", settings_.race, "race number")->transform(RaceNumber(kRaces));
    sim.add_option("--max-time", settings_.maxTime, "give up after this many game seconds")
        ->check(Number(0.0, kLongestGameTime, false));
    sim.add_option("--launch-rpm", settings_.launchRpm,
                   "hold the throttle during the countdown while the RPM is below this (0: never)")
        ->check(Number(0.0, kMostRpm));
    sim.add_option("--shift-rpm", settings_.shiftRpm,
                   "tap upshift whenever the RPM is at or above this")
        ->check(Number(0.0, kMostRpm, false));
    sim.add_option("--profile", settings_.profile,
                   "drive as this balance-lab driver when neither the rules nor a script are "
                   "given: good (default), human, sloppy, masher or reactor")
        ->check(OneOf({"good", "human", "sloppy", "masher", "reactor"}));
    sim.add_option("--script", settings_.script,
                   "drive by a script of lines 'SECONDS press throttle', 'SECONDS release "
                   "throttle', 'SECONDS tap upshift'; the buttons may also go by their --input "
                   "names, ThrottleButton and UpshiftButton")
        ->check(ExistingFile());
    // No check is attached here, because ReadUpgradeList does both the checking and the reading in
    // Finish.
    sim.add_option("--upgrades", upgrades_,
                   "race the car with these upgrades, as engine=2,gearbox=1,launch=0 (any of the "
                   "three, levels 0 to 3; default: the stock car)");
    sim.add_option("--career", settings_.careerFile,
                   "race the car with the upgrades of this career file (a career.json)")
        ->check(ExistingFile());
    sim.add_flag("--json", settings_.json, "print one JSON object instead of the summary");
    AddTraceOption(sim, shared);
    sim.add_option("--record", settings_.record,
                   "write a replay of the race to this file (redline replay FILE --verify "
                   "checks it)")
        ->check(FileInExistingFolder());
    return sim;
}

SharedOptions SimCommand::Shared() {
    return SharedOptions::Of(settings_);
}

std::string SimCommand::Finish() {
    // A launch RPM of 0 means never, so it does not count as a rule: "--launch-rpm 0" alone may
    // stand beside --script.
    const bool rules = settings_.launchRpm > 0.0f || settings_.shiftRpm;
    if (!settings_.script.empty() && rules)
        return "--script drives the car by itself; leave out --launch-rpm and --shift-rpm";
    // The option is counted and its value not looked at, so typing "--profile good" beside a
    // script is refused although good is the default.
    if (app_->count("--profile") > 0 && (!settings_.script.empty() || rules))
        return "--profile is a driver of its own; leave out --script, --launch-rpm and "
               "--shift-rpm";
    if (app_->count("--upgrades") > 0 && !settings_.careerFile.empty())
        return "--career brings the car's upgrades; leave out --upgrades";
    // Read only when typed, since ReadUpgradeList takes an empty text for a fault and would refuse
    // a run that names no upgrades.
    if (app_->count("--upgrades") > 0) return ReadUpgradeList(upgrades_, settings_.upgrades);
    return {};
}

}  // namespace game
