/*
 * Start launches one routine, which waits out the take-off delay and then starts a single move
 * tween.
 */
#include "audio_camera/heli_fly.h"

#include "engine/tween/tween.h"

namespace audio_camera {

void heli_fly::Start() {
    StartRoutine(Fly());
}

engine::Routine heli_fly::Fly() {
    co_await engine::WaitForSeconds{kTakeOffDelay};
    engine::Tween::Move(*Helicopter, kDestination, kFlightDuration);
}

}  // namespace audio_camera
