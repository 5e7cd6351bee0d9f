#pragma once

#include "car/gear.h"

namespace car {

/// How the launch went, as the launch sequence judged the revs at the countdown's zero.
enum class LaunchJudgement { Perfect, TooSlow, TooMuch };

/// How an accepted upshift went, judged from the RPM at the tap against the green window of the
/// gear being left.
enum class ShiftJudgement { Perfect, Early, Late };

/// The launch sequence's rule: inside the perfect-start window (edges included) is perfect, below
/// it too slow, above it too much.
inline LaunchJudgement JudgeLaunch(engine::Vector2 window, float rpm) {
    if (window.x <= rpm && rpm <= window.y) return LaunchJudgement::Perfect;
    return rpm < window.x ? LaunchJudgement::TooSlow : LaunchJudgement::TooMuch;
}

/// Inside the window (edges included) is perfect, below it early, above it late; on the limiter
/// is late whatever the needle shows, since the bounce can dip back into the window.
inline ShiftJudgement JudgeShift(const Gear& from, float rpm, bool onLimiter) {
    if (onLimiter || rpm > from.gearPerfectChangeRange.y) return ShiftJudgement::Late;
    if (rpm < from.gearPerfectChangeRange.x) return ShiftJudgement::Early;
    return ShiftJudgement::Perfect;
}

/// What the player is told.
inline const char* LaunchBannerText(LaunchJudgement launch) {
    switch (launch) {
        case LaunchJudgement::Perfect:
            return "PERFECT START";
        case LaunchJudgement::TooSlow:
            return "SLOW START";
        case LaunchJudgement::TooMuch:
            return "OVER-REV";
    }
    return "";
}

inline const char* ShiftLabelText(ShiftJudgement shift) {
    switch (shift) {
        case ShiftJudgement::Perfect:
            return "PERFECT SHIFT";
        case ShiftJudgement::Early:
            return "EARLY SHIFT";
        case ShiftJudgement::Late:
            return "LATE SHIFT";
    }
    return "";
}

}  // namespace car
