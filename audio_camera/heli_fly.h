#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/vector3.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace audio_camera {

/// Moving scenery: a second after its first frame it flies the helicopter up to a fixed point
/// over two seconds, easing out, and never moves it again.
class heli_fly : public engine::Component {
public:
    /// Game seconds from the first frame to take-off, and of the flight.
    static constexpr float kTakeOffDelay = 1.0f;
    static constexpr float kFlightDuration = 2.0f;
    /// Where the flight ends, in world space.
    static constexpr engine::Vector3 kDestination{0.0f, 4.0f, 0.0f};

    engine::SceneObject* Helicopter = nullptr;

protected:
    void Start() override;

private:
    engine::Routine Fly();
};

}  // namespace audio_camera
