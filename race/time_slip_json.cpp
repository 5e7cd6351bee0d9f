/*
 * Turns recorded slips into ordered JSON, whose members keep the order in which they are assigned
 * here. RaceSlipsJson calls TimeSlipJson once per car, and that passes each float through Number
 * and each optional time through Time, so a missing or non-finite value comes out as null. The
 * slips are only read, and nothing is kept between calls.
 */
#include "race/time_slip_json.h"

#include <cmath>
#include <string>

#include "engine/core/number_format.h"

namespace race {
namespace {

using nlohmann::ordered_json;

// The float's own shortest digits, not those of its widening to double; JSON has no NaN.
ordered_json Number(float value) {
    if (!std::isfinite(value)) return nullptr;
    // Widened directly, 18.3f would print as about 18.29999924; parsing its short text "18.3"
    // gives the double that prints as 18.3.
    return std::stod(engine::FormatShortest(value));
}

ordered_json Time(const std::optional<float>& time) {
    return time ? Number(*time) : ordered_json(nullptr);
}

ordered_json Mark(const char* label, float metres, const std::optional<float>& time) {
    ordered_json mark;
    mark["label"] = label;
    mark["metres"] = Number(metres);
    mark["time"] = Time(time);
    return mark;
}

}  // namespace

const char* LaunchJudgementName(car::LaunchJudgement launch) {
    switch (launch) {
        case car::LaunchJudgement::Perfect:
            return "perfect";
        case car::LaunchJudgement::TooSlow:
            return "tooSlow";
        case car::LaunchJudgement::TooMuch:
            return "tooMuchRPM";
    }
    // Reached only by a value outside the enumerators above. With no default label, a compiler can
    // warn when a new one lacks a name.
    return "";
}

const char* ShiftJudgementName(car::ShiftJudgement shift) {
    switch (shift) {
        case car::ShiftJudgement::Perfect:
            return "perfect";
        case car::ShiftJudgement::Early:
            return "early";
        case car::ShiftJudgement::Late:
            return "late";
    }
    return "";
}

ordered_json TimeSlipJson(const TimeSlip& slip) {
    ordered_json j;
    j["reaction"] = Time(slip.reaction);
    if (slip.launch) {
        // Indexing the null member with a key turns it into an object.
        j["launch"]["rpm"] = Number(slip.launchRPM);
        j["launch"]["outcome"] = LaunchJudgementName(*slip.launch);
    } else {
        j["launch"] = nullptr;
    }
    j["marks"] = ordered_json::array();
    for (size_t i = 0; i < kSlipMarks.size(); ++i)
        j["marks"].push_back(Mark(kSlipMarks[i].label, kSlipMarks[i].metres, slip.markTimes[i]));
    j["marks"].push_back(Mark(kSlipFinishLabel, slip.finishMetres, slip.finishTime));
    j["trapSpeed"] = Number(slip.trapSpeed);
    j["topSpeed"] = Number(slip.topSpeed);
    // Set explicitly so that a slip without shifts gives [] and not null.
    j["shifts"] = ordered_json::array();
    // The inner pairs each begin with a string, so the library builds an object from them, not an
    // array of arrays.
    for (const SlipShift& shift : slip.shifts)
        j["shifts"].push_back({{"gear", shift.fromGear},
                               {"time", Number(shift.time)},
                               {"rpm", Number(shift.rpm)},
                               {"judgement", ShiftJudgementName(shift.judgement)}});
    j["drawnShiftRpm"] = ordered_json::array();
    for (const DrawnShiftPoint& point : slip.drawnShiftPoints)
        j["drawnShiftRpm"].push_back({{"gear", point.gear}, {"rpm", Number(point.rpm)}});
    return j;
}

ordered_json RaceSlipsJson(const RaceSlips& slips) {
    ordered_json j;
    j["player"] = TimeSlipJson(slips.player);
    j["opponent"] = TimeSlipJson(slips.opponent);
    return j;
}

}  // namespace race
