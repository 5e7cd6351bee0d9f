/*
 * Works purely on events, with no step per frame: a write to the speed variable sets the body's
 * velocity, and leaving a track segment's trigger volume raises an event with that segment's
 * setId.
 */
#include "car/car_controller.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/vector3.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "track/enviro_set.h"

namespace car {

void CarController::Awake() {
    // May be null; speed changes are then ignored, while trigger exits are still reported.
    rigidBody = Object().GetComponent<engine::Rigidbody>();
}

void CarController::OnCarSpeedChanged() {
    // Only writes move the body: while the speed is held, it keeps its last velocity.
    if (rigidBody) rigidBody->SetVelocity(engine::Vector3::Forward() * carSpeed->Value() * 0.5f);
}

void CarController::OnTriggerExit(engine::BoxCollider& other) {
    const engine::SceneObject& volume = other.Object();
    // Exits from volumes on other layers are dropped before the component lookup.
    if (volume.Layer() != engine::Layers::NameToLayer("EnvironmentSetup")) return;
    // A volume on the right layer but without an EnviroSet raises nothing, as there is no setId to
    // send.
    if (const auto* segment = volume.GetComponent<track::EnviroSet>())
        _onCarExitEnviroSetup->Raise(segment->setId);
}

std::span<const engine::AssetField> CarController::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&CarController::_onCarExitEnviroSetup>("_onCarExitEnviroSetup"),
        engine::Required<&CarController::carSpeed>("carSpeed", "_carSpeed"),
    };
    return fields;
}

std::span<const engine::Subscription> CarController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&CarController::carSpeed, &CarController::OnCarSpeedChanged>(),
    };
    return subscriptions;
}

}  // namespace car
