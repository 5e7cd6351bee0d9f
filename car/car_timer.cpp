#include "car/car_timer.h"

#include "engine/core/time.h"

namespace car {

void CarTimer::Update() {
    // The engine clock, not this timer's own GetTime().
    if (isTimerOn) time = time + engine::Component::GetTime().DeltaTime();
}

}  // namespace car
