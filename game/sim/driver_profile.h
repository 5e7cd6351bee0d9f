#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "car/drivetrain_settings.h"

namespace game {

/// How a headless driver works the two drive buttons. The named profiles are the balance lab's
/// drivers; the sim's --launch-rpm and --shift-rpm make an unnamed one.
struct DriverProfile {
    std::string name;
    /// During the countdown hold the throttle while the revs are below this; 0: never touch it.
    float launchRpm = 0.0f;
    /// Hold the throttle from the scene's start to the launch, whatever the revs.
    bool holdThrottle = false;
    /// Tap upshift at or above these revs: one per gear id from 1, the last for every gear after.
    /// Empty: never by the revs.
    std::vector<float> shiftRpms;
    /// Above 0: tap upshift this often from the launch on, whatever the revs and the gear.
    float tapEvery = 0.0f;
    /// Each throttle release and each shift tap comes late by a uniform draw from this range, in
    /// seconds, from the driver's own generator.
    float lateMin = 0.0f;
    float lateMax = 0.0f;
    /// The chance that a shift is missed: the driver taps only once the engine is on the limiter.
    float missChance = 0.0f;
    /// Once the throttle is off in the countdown, press it again only below these revs; 0: below
    /// launchRpm.
    float pressBelowRpm = 0.0f;
    /// Acts on the needle as a person watching it does: presses come late as releases do, and a
    /// shift is decided only as the needle climbs into the shift revs of the gear, never while it
    /// already stands above them (after the launch or the engagement).
    bool watchesNeedle = false;

    /// The shift revs for a gear, or none.
    std::optional<float> ShiftRpm(int gearId) const;
};

/// The lab's profiles in the order it reports them.
inline constexpr std::string_view kProfileNames[] = {"ideal",  "good",   "human",
                                                     "sloppy", "masher", "reactor"};

/// Fixed revs for the launch and every shift: the grid search's driver, and `ideal` with the
/// grid's best point.
DriverProfile RuleProfile(std::string name, float launchRpm, std::optional<float> shiftRpm);

/// `good`: the middle of the perfect-start window, the middle of the upper half of each gear's
/// green window.
DriverProfile GoodProfile(const car::DrivetrainSettings& drivetrain);
/// `human`: aims like `good`, but releases and taps late and now and then misses a shift.
DriverProfile HumanProfile(const car::DrivetrainSettings& drivetrain);
/// `sloppy`: never revs in the countdown and shifts on the limiter.
DriverProfile SloppyProfile(const car::DrivetrainSettings& drivetrain);
/// `masher`: holds the throttle from the start and taps upshift every 0.1 s.
DriverProfile MasherProfile();
/// `reactor`: feathers the throttle between the perfect-start window's lower edge and its middle
/// and taps upshift as the needle enters each gear's green, every press, release and tap a
/// person's reaction late.
DriverProfile ReactorProfile(const car::DrivetrainSettings& drivetrain);

/// good, human, sloppy, masher or reactor by name; none for any other name (`ideal` needs the
/// grid).
std::optional<DriverProfile> FixedProfile(std::string_view name,
                                          const car::DrivetrainSettings& drivetrain);

}  // namespace game
