/*
 * Start empties both slips, the countdown's end opens the sampling, and each Update then passes a
 * car's timer reading to its own shift sampler and to the shared Sample until that car's
 * finishTime is set. Shifts are found by comparison with the frame before: a changed upshift count
 * for the player, a changed gear pointer for the opponent. finishTime is both a result and the
 * stop condition, so Update leaves a finished slip alone. The optional car parts are tested for
 * null before use; the scene objects and timers must be set.
 */
#include "race/time_slip_recorder.h"

#include <algorithm>

#include "car/ai_car_controller.h"
#include "car/car_start_sequence.h"
#include "car/car_timer.h"
#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "engine/core/scene_object.h"

namespace race {
namespace {

// Room for the shifts of a gear table of unknown size.
constexpr size_t kDefaultGears = 8;

float Depth(const engine::SceneObject& object) {
    return object.GetTransform().Position().z;
}

// At least eight, even for a short table: five gears reserve 8, ten reserve 10.
size_t GearCount(const car::DrivetrainSettings* drivetrain) {
    return drivetrain ? std::max(drivetrain->gears.size(), kDefaultGears) : kDefaultGears;
}

}  // namespace

void TimeSlipRecorder::Start() {
    // The asset outlives the scene: the last race's slips go, their storage stays.
    const float finishMetres = Depth(*finishPoint) - Depth(*startPoint);
    TimeSlip* slips[] = {&_raceSlips->player, &_raceSlips->opponent};
    for (TimeSlip* slip : slips) {
        slip->Clear();
        slip->finishMetres = finishMetres;
    }
    _raceSlips->player.Reserve(
        GearCount(engineController ? engineController->Drivetrain() : nullptr));
    _raceSlips->opponent.Reserve(GearCount(opponentDriver ? opponentDriver->_drivetrain : nullptr));
}

void TimeSlipRecorder::OnLaunchCountdownCompleted() {
    // A repeated raise leaves the recorded launch as it is.
    if (launched) return;
    launched = true;
    // The sequence judged the launch in its own handler, subscribed before this one.
    if (startSequence && startSequence->Launch()) {
        _raceSlips->player.launch = startSequence->Launch();
        _raceSlips->player.launchRPM = startSequence->LaunchRPM();
    }
    // Cleared whether or not a launch was judged, so no later frame can reach a component that is
    // gone.
    startSequence = nullptr;
}

void TimeSlipRecorder::Update() {
    if (!launched) return;
    TimeSlip& player = _raceSlips->player;
    // Tested once for both samplers, so a shift in the finishing frame still gets onto the slip.
    if (!player.finishTime) {
        const float time = playerCarTimer->GetTime();
        SamplePlayerShifts(player, time);
        Sample(player, *playerCar, time, _carSpeed->Value());
    }
    TimeSlip& opponent = _raceSlips->opponent;
    if (!opponent.finishTime) {
        const float time = opponentCarTimer->GetTime();
        SampleOpponentDriver(opponent, time);
        Sample(opponent, *opponentCar, time, opponentDriver ? opponentDriver->CarSpeed() : 0.0f);
    }
}

void TimeSlipRecorder::Sample(TimeSlip& slip, const engine::SceneObject& car, float time,
                              float speed) const {
    // Includes the finishing frame, so topSpeed cannot end below trapSpeed.
    slip.topSpeed = std::max(slip.topSpeed, speed);
    const float metres = Depth(car) - Depth(*startPoint);
    // Nothing is interpolated: a car that goes from 17 m to 19 m in one frame gets that frame's
    // time for 60 FT, and a long frame can give several marks the same time. With the finish at
    // 300 m, the marks at 304.8 and 402.3 stay nullopt.
    for (size_t i = 0; i < kSlipMarks.size(); ++i) {
        // A distance past the finish is not on this track's slip.
        if (!slip.markTimes[i] && kSlipMarks[i].metres <= slip.finishMetres &&
            metres >= kSlipMarks[i].metres)
            slip.markTimes[i] = time;
    }
    // The race controller's test of the line.
    if (Depth(car) >= Depth(*finishPoint)) {
        slip.finishTime = time;
        slip.trapSpeed = speed;
    }
}

void TimeSlipRecorder::SamplePlayerShifts(TimeSlip& slip, float time) {
    // At most one entry per frame, from the last upshift, however far the count has moved.
    if (!engineController || engineController->UpshiftCount() == seenUpshifts) return;
    // Taken as seen before the gear is checked, so an upshift without a gear is passed over once
    // and not looked at again.
    seenUpshifts = engineController->UpshiftCount();
    const car::EngineController::Upshift& shift = engineController->LastUpshift();
    if (!shift.from) return;
    slip.shifts.push_back({shift.from->gearId, time, shift.rpm,
                           car::JudgeShift(*shift.from, shift.rpm, shift.onLimiter)});
}

void TimeSlipRecorder::SampleOpponentDriver(TimeSlip& slip, float time) {
    if (!opponentDriver) return;
    if (opponentDriver->IsCarGoing()) slip.reaction = opponentDriver->ReactionDelay();
    const car::Gear* gear = opponentDriver->CurrentGear();
    if (gear == opponentGear) return;
    // From no gear into a gear is no shift but does record a drawn shift point; from a gear to
    // none records neither.
    if (opponentGear && gear) {
        // This frame's revs were worked out in the gear it has just left.
        const float rpm = opponentDriver->EngineRPM();
        // The last argument stands where the player's shift passes onLimiter: it is true when the
        // speed is not increasing.
        slip.shifts.push_back(
            {opponentGear->gearId, time, rpm,
             car::JudgeShift(*opponentGear, rpm, !opponentDriver->IsSpeedIncreasing())});
    }
    if (gear) slip.drawnShiftPoints.push_back({gear->gearId, opponentDriver->ChangeGearRPM()});
    opponentGear = gear;
}

std::span<const engine::AssetField> TimeSlipRecorder::AssetFields() const {
    // Static because the returned span only points at the array, which must outlive the call.
    static const engine::AssetField fields[] = {
        engine::Required<&TimeSlipRecorder::_raceSlips>("_raceSlips"),
        engine::Required<&TimeSlipRecorder::_carSpeed>("_carSpeed"),
        engine::Required<&TimeSlipRecorder::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
    };
    return fields;
}

std::span<const engine::Subscription> TimeSlipRecorder::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&TimeSlipRecorder::_onLaunchCountdownCompleted,
                   &TimeSlipRecorder::OnLaunchCountdownCompleted>(),
    };
    return subscriptions;
}

}  // namespace race
