/*
 * Makes driver profiles, plain data on when a driver launches, shifts and taps. FixedProfile picks
 * a ready-made one by name, several of them derived from the drivetrain's start window and gears,
 * while RuleProfile takes its figures from the caller.
 */
#include "game/sim/driver_profile.h"

namespace game {
namespace {

float Middle(engine::Vector2 window) {
    return (window.x + window.y) * 0.5f;
}

}  // namespace

std::optional<float> DriverProfile::ShiftRpm(int gearId) const {
    // Ids below 1 are turned away before the subtraction, which would otherwise wrap to a huge
    // index.
    if (shiftRpms.empty() || gearId < 1) return std::nullopt;
    const size_t index = static_cast<size_t>(gearId - 1);
    // Gears past the end use the last entry, so a list of one figure, as SloppyProfile makes,
    // serves every gear.
    return index < shiftRpms.size() ? shiftRpms[index] : shiftRpms.back();
}

DriverProfile RuleProfile(std::string name, float launchRpm, std::optional<float> shiftRpm) {
    DriverProfile profile;
    profile.name = std::move(name);
    profile.launchRpm = launchRpm;
    if (shiftRpm) profile.shiftRpms = {*shiftRpm};
    return profile;
}

DriverProfile GoodProfile(const car::DrivetrainSettings& drivetrain) {
    DriverProfile profile;
    profile.name = "good";
    profile.launchRpm = Middle(drivetrain.PerfectStartRPMRate());
    // Indexed by gear id, whatever the table's order. The middle of the green's upper half: a
    // green wide enough for a person's reaction starts too low for a driver who sees it coming.
    for (int id = 1; const car::Gear* gear = drivetrain.GetGear(id); ++id) {
        // The loop ends at the first id without a gear, so ids must run from 1 with no gap; entry
        // id - 1 is what ShiftRpm reads.
        const engine::Vector2 green = gear->gearPerfectChangeRange;
        // For a green of 6000 to 7000 the middle is 6500, and the middle of 6500 and 7000 gives
        // 6750.
        profile.shiftRpms.push_back(Middle({Middle(green), green.y}));
    }
    return profile;
}

DriverProfile HumanProfile(const car::DrivetrainSettings& drivetrain) {
    // Starts from the good driver's launch and shift figures, so a change to those carries over.
    DriverProfile profile = GoodProfile(drivetrain);
    profile.name = "human";
    profile.lateMin = 0.1f;
    profile.lateMax = 0.35f;
    profile.missChance = 0.1f;
    return profile;
}

DriverProfile SloppyProfile(const car::DrivetrainSettings& drivetrain) {
    DriverProfile profile;
    profile.name = "sloppy";
    profile.shiftRpms = {static_cast<float>(drivetrain.MaxEngineRPM())};
    return profile;
}

DriverProfile MasherProfile() {
    DriverProfile profile;
    profile.name = "masher";
    // No shift figures are set, so ShiftRpm gives nothing for this driver.
    profile.holdThrottle = true;
    profile.tapEvery = 0.1f;
    return profile;
}

DriverProfile ReactorProfile(const car::DrivetrainSettings& drivetrain) {
    DriverProfile profile;
    profile.name = "reactor";
    const engine::Vector2 start = drivetrain.PerfectStartRPMRate();
    profile.launchRpm = Middle(start);
    // A start window of 3000 to 4000 gives 3000 here and 3500 for the launch.
    profile.pressBelowRpm = start.x;
    for (int id = 1; const car::Gear* gear = drivetrain.GetGear(id); ++id)
        profile.shiftRpms.push_back(gear->gearPerfectChangeRange.x);
    // A person's reaction time.
    profile.lateMin = 0.15f;
    profile.lateMax = 0.25f;
    profile.watchesNeedle = true;
    return profile;
}

std::optional<DriverProfile> FixedProfile(std::string_view name,
                                          const car::DrivetrainSettings& drivetrain) {
    if (name == "good") return GoodProfile(drivetrain);
    if (name == "human") return HumanProfile(drivetrain);
    if (name == "sloppy") return SloppyProfile(drivetrain);
    if (name == "masher") return MasherProfile();
    if (name == "reactor") return ReactorProfile(drivetrain);
    return std::nullopt;
}

}  // namespace game
