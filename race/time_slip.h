#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "car/drive_judgement.h"
#include "engine/core/asset.h"

namespace race {

/// A distance the time slip times: its label and how far it lies from the start line, in metres
/// (world units along the track).
struct SlipMark {
    const char* label;
    float metres;
};

/// The slip's distances short of the finish, nearest first.
inline constexpr std::array<SlipMark, 5> kSlipMarks{{{"60 FT", 18.3f},
                                                     {"330 FT", 100.6f},
                                                     {"1/8 MILE", 201.2f},
                                                     {"1000 FT", 304.8f},
                                                     {"1/4 MILE", 402.3f}}};
inline constexpr const char* kSlipFinishLabel = "FINISH";

/// One accepted upshift.
struct SlipShift {
    /// The gear left; the one above it was engaged.
    int32_t fromGear = 0;
    /// The car timer's time in the frame of the shift.
    float time = 0.0f;
    /// The revs the shift was taken at.
    float rpm = 0.0f;
    car::ShiftJudgement judgement = car::ShiftJudgement::Perfect;

    friend bool operator==(const SlipShift&, const SlipShift&) = default;
};

/// The shift point the opponent drew on engaging a gear.
struct DrawnShiftPoint {
    int32_t gear = 0;
    float rpm = 0.0f;

    friend bool operator==(const DrawnShiftPoint&, const DrawnShiftPoint&) = default;
};

/// One car's run as the time slip shows it. Every time is the car timer's (seconds from the
/// countdown's zero) in the first frame the car was at or past the distance, so the finish time
/// is the one of the results list; speeds are in speed units, the readout's km/h.
struct TimeSlip {
    /// One per kSlipMarks entry; nullopt for a distance not reached, or lying past the finish.
    std::array<std::optional<float>, kSlipMarks.size()> markTimes{};
    /// Distance from the start line to the finish line.
    float finishMetres = 0.0f;
    /// nullopt until the car is across the finish line.
    std::optional<float> finishTime;
    /// The speed in the frame the car crossed the finish line.
    float trapSpeed = 0.0f;
    /// The highest speed from the launch to the finish.
    float topSpeed = 0.0f;
    /// The player's launch, as the launch sequence judged it, and the revs it was judged on.
    std::optional<car::LaunchJudgement> launch;
    float launchRPM = 0.0f;
    /// The opponent's drawn start delay, in seconds.
    std::optional<float> reaction;
    /// Every upshift, in order.
    std::vector<SlipShift> shifts;
    /// The opponent's drawn shift point in each gear it engaged, in order.
    std::vector<DrawnShiftPoint> drawnShiftPoints;

    /// Forgets the run but keeps the lists' storage, so that a new race fills it without
    /// allocating.
    void Clear();
    /// Makes room for this many shifts and drawn shift points.
    void Reserve(size_t gears);
};

/// Both cars' slips of the race being run. A data asset like the results list: the recorder of
/// the gameplay scene empties and fills it, the results screen and the records read it.
class RaceSlips : public engine::Asset {
public:
    TimeSlip player;
    TimeSlip opponent;
};

}  // namespace race
