/*
 * The value-change handler and the three update callbacks each check _updateType for their own
 * case, so one of them at most leads to Place.
 */
#include "framework/follow_point.h"

#include "engine/core/transform.h"

namespace framework {

void FollowPoint::OnEnable() {
    // Runs for every update type; under OnPointValueChange the object would otherwise stay put
    // until the next raise.
    Place();
}

// The variable stores before it raises, so reading it again gives the argument.
void FollowPoint::OnPointChanged(engine::Vector3) {
    if (_updateType == UpdateType::OnPointValueChange) Place();
}

void FollowPoint::Update() {
    if (_updateType == UpdateType::NormalUpdate) Place();
}

void FollowPoint::LateUpdate() {
    if (_updateType == UpdateType::AfterUpdate) Place();
}

void FollowPoint::FixedUpdate() {
    if (_updateType == UpdateType::PhysicsUpdate) Place();
}

void FollowPoint::Place() {
    GetTransform().SetPosition(_point->Value());
}

std::span<const engine::Subscription> FollowPoint::Subscriptions() const {
    // Static, because the returned span only points at this array.
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&FollowPoint::_point, &FollowPoint::OnPointChanged>(),
    };
    return subscriptions;
}

}  // namespace framework
