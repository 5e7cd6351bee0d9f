#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/physics/trigger_handler.h"
#include "framework/float_variable.h"
#include "framework/int_event.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace car {

/// The player's car body: turns every write of the speed variable into the rigid body's velocity
/// and reports each track segment the car leaves.
class CarController : public engine::Component, public engine::TriggerHandler {
public:
    /// Raised with the id of the segment the car has just left.
    framework::IntEvent* _onCarExitEnviroSetup = nullptr;
    /// The player car's speed, in speed units.
    framework::FloatVariable* carSpeed = nullptr;

    /// Leaving a volume on the "EnvironmentSetup" layer that carries an EnviroSet raises its id;
    /// any other volume is ignored.
    void OnTriggerExit(engine::BoxCollider& other) override;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;

private:
    void OnCarSpeedChanged();

    engine::Rigidbody* rigidBody = nullptr;
};

}  // namespace car
