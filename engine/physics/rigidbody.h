#pragma once

#include "engine/core/component.h"
#include "engine/core/vector3.h"

namespace engine {

/// Moves its object by its velocity every physics step. No gravity and no collision response:
/// the game's bodies are driven by their velocity alone.
class Rigidbody : public Component {
public:
    /// World units per second.
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity) { velocity_ = velocity; }

    /// Fraction of the velocity lost per second (0: none), applied each physics step.
    float drag = 0.0f;

    /// One physics step of dt seconds.
    void Integrate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 velocity_;
};

}  // namespace engine
