#pragma once

#include <nlohmann/json.hpp>

#include "race/time_slip.h"

namespace race {

/// A slip as JSON, the same members for either car (null or empty where a member is the other
/// car's):
///     {"reaction": 0.62, "launch": {"rpm": 5800, "outcome": "perfect"},
///      "marks": [{"label": "60 FT", "metres": 18.3, "time": 1.52}, ...,
///                {"label": "FINISH", "metres": 600, "time": 11.23}],
///      "trapSpeed": 312.5, "topSpeed": 312.5,
///      "shifts": [{"gear": 1, "time": 1.9, "rpm": 7020, "judgement": "perfect"}, ...],
///      "drawnShiftRpm": [{"gear": 1, "rpm": 6930}, ...]}
/// A time not reached is null. Numbers are the floats' own shortest digits.
nlohmann::ordered_json TimeSlipJson(const TimeSlip& slip);

/// {"player": ..., "opponent": ...}.
nlohmann::ordered_json RaceSlipsJson(const RaceSlips& slips);

/// "perfect", "tooSlow" or "tooMuchRPM", as the sim names a launch.
const char* LaunchJudgementName(car::LaunchJudgement launch);
/// "perfect", "early" or "late".
const char* ShiftJudgementName(car::ShiftJudgement shift);

}  // namespace race
