/*
 * Builds the rows of a race's time slip, each with a label, the player's text and the opponent's.
 * SlipRows fixes their order: reaction, launch, marks, finish, speeds, shifts, and last the shift
 * points drawn for the opponent. The helpers before it each turn one value of a slip into text,
 * with "-" for one that is absent. Nothing is kept between calls.
 */
#include "hud/time_slip_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/number_format.h"
#include "hud/time_text.h"

namespace hud {
namespace {

constexpr const char* kNone = "-";

// As the results list shows a time: "09.50".
std::string TimeText(const std::optional<float>& seconds) {
    if (!seconds) return kNone;
    std::string text;
    AppendWholeSeconds(text, *seconds, 2);
    text.append(".");
    AppendHundredths(text, *seconds);
    return text;
}

// Whole numbers as the readouts round them, half to even.
std::string Whole(float value) {
    // Under the default rounding mode 6500.5 gives 6500 and 6501.5 gives 6502. Adding 0.0f turns a
    // negative zero into a plain one, so that -0.3 does not read "-0".
    return engine::FormatFixed(std::nearbyint(value) + 0.0f, 0);
}

std::string Speed(float speed) {
    return Whole(speed).append(" km/h");
}

// A car short of the line has no trap speed.
std::string TrapSpeed(const race::TimeSlip& slip) {
    return slip.finishTime ? Speed(slip.trapSpeed) : kNone;
}

const char* LaunchWord(car::LaunchJudgement launch) {
    // With no default, a compiler that checks enum switches can point out an enumerator without a
    // case. A value that matches none gives an empty word.
    switch (launch) {
        case car::LaunchJudgement::Perfect:
            return "PERFECT";
        case car::LaunchJudgement::TooSlow:
            return "SLOW";
        case car::LaunchJudgement::TooMuch:
            return "OVER-REV";
    }
    return "";
}

const char* ShiftWord(car::ShiftJudgement shift) {
    switch (shift) {
        case car::ShiftJudgement::Perfect:
            return "PERFECT";
        case car::ShiftJudgement::Early:
            return "EARLY";
        case car::ShiftJudgement::Late:
            return "LATE";
    }
    return "";
}

std::string Launch(const race::TimeSlip& slip) {
    // The judgement decides for the revs too: without it launchRPM is not shown. A perfect launch
    // at 6500 reads "6500 PERFECT".
    if (!slip.launch) return kNone;
    return Whole(slip.launchRPM).append(" ").append(LaunchWord(*slip.launch));
}

std::string Reaction(const race::TimeSlip& slip) {
    if (!slip.reaction) return kNone;
    return engine::FormatFixed(*slip.reaction, 2).append(" s");
}

std::string Shift(const race::TimeSlip& slip, int32_t fromGear) {
    // The first shift out of the gear is the one shown, should the slip hold several.
    for (const race::SlipShift& shift : slip.shifts)
        if (shift.fromGear == fromGear)
            return Whole(shift.rpm).append(" ").append(ShiftWord(shift.judgement));
    return kNone;
}

std::string Drawn(const race::TimeSlip& slip, int32_t gear) {
    for (const race::DrawnShiftPoint& point : slip.drawnShiftPoints)
        if (point.gear == gear) return Whole(point.rpm);
    return kNone;
}

// A mark's label in words: the marks abbreviate feet.
std::string MarkLabel(std::string_view label) {
    constexpr std::string_view kFeet = " FT";
    std::string text(label);
    // Only an ending is replaced, and the space is part of the match: "60 FT" becomes "60 FEET",
    // while "FT" elsewhere in a label stays.
    if (label.ends_with(kFeet)) text.replace(text.size() - kFeet.size(), kFeet.size(), " FEET");
    return text;
}

// "SHIFT 1-2 AT": the gear left and the one above it.
std::string ShiftLabel(const char* prefix, int32_t fromGear) {
    std::string label = prefix;
    return label.append(std::to_string(fromGear))
        .append("-")
        .append(std::to_string(int64_t{fromGear} + 1))
        .append(" AT");
}

// The gears either car shifted out of, in ascending order, each once.
std::vector<int32_t> ShiftedGears(const race::RaceSlips& slips) {
    std::vector<int32_t> gears;
    // A list of pointers, so the two slips are not copied.
    for (const race::TimeSlip* slip : {&slips.player, &slips.opponent})
        for (const race::SlipShift& shift : slip->shifts) gears.push_back(shift.fromGear);
    std::sort(gears.begin(), gears.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first: 1, 2 from one
    // car and 1, 2, 3 from the other sort to 1, 1, 2, 2, 3 and end as 1, 2, 3.
    gears.erase(std::unique(gears.begin(), gears.end()), gears.end());
    return gears;
}

}  // namespace

std::vector<SlipRow> SlipRows(const race::RaceSlips& slips) {
    const race::TimeSlip& you = slips.player;
    const race::TimeSlip& them = slips.opponent;
    std::vector<SlipRow> rows;
    rows.push_back({"REACTION TIME", Reaction(you), Reaction(them)});
    rows.push_back({"LAUNCH AT", Launch(you), Launch(them)});
    // One index serves the labels and both cars' markTimes, so these must keep the same order and
    // length.
    for (size_t i = 0; i < race::kSlipMarks.size(); ++i)
        rows.push_back({MarkLabel(race::kSlipMarks[i].label), TimeText(you.markTimes[i]),
                        TimeText(them.markTimes[i])});
    rows.push_back({race::kSlipFinishLabel, TimeText(you.finishTime), TimeText(them.finishTime)});
    rows.push_back({"FINISH SPEED", TrapSpeed(you), TrapSpeed(them)});
    rows.push_back({"TOP SPEED", Speed(you.topSpeed), Speed(them.topSpeed)});
    // A gear that only one car shifted out of still gets a row, with "-" for the other car.
    for (const int32_t gear : ShiftedGears(slips))
        rows.push_back({ShiftLabel("SHIFT ", gear), Shift(you, gear), Shift(them, gear)});
    // The revs the opponent meant to leave each gear at; it shifts in the first frame past them.
    for (const race::DrawnShiftPoint& point : them.drawnShiftPoints)
        rows.push_back(
            {ShiftLabel("AI AIMED ", point.gear), Drawn(you, point.gear), Whole(point.rpm)});
    return rows;
}

}  // namespace hud
