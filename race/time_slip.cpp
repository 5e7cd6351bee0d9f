/*
 * Empties a slip between races and sizes its two lists up front, so that recording shifts need not
 * allocate mid-race.
 */
#include "race/time_slip.h"

namespace race {

void TimeSlip::Clear() {
    markTimes.fill(std::nullopt);
    finishMetres = 0.0f;
    finishTime.reset();
    trapSpeed = 0.0f;
    topSpeed = 0.0f;
    launch.reset();
    launchRPM = 0.0f;
    reaction.reset();
    shifts.clear();
    drawnShiftPoints.clear();
}

void TimeSlip::Reserve(size_t gears) {
    shifts.reserve(gears);
    drawnShiftPoints.reserve(gears);
}

}  // namespace race
