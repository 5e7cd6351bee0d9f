/*
 * Samples the position through Write() from four engine hooks; the per-step hooks each test
 * _updateType, so at most one of them writes.
 */
#include "framework/save_position_to_variable.h"

#include "engine/core/transform.h"

namespace framework {

void SavePositionToVariable::OnEnable() {
    Write();
}

void SavePositionToVariable::Update() {
    if (_updateType == UpdateType::NormalUpdate) Write();
}

void SavePositionToVariable::LateUpdate() {
    if (_updateType == UpdateType::AfterUpdate) Write();
}

void SavePositionToVariable::FixedUpdate() {
    if (_updateType == UpdateType::PhysicsUpdate) Write();
}

void SavePositionToVariable::Write() {
    // _vector3Variable must be assigned before the component is enabled.
    _vector3Variable->SetValue(GetTransform().Position());
}

}  // namespace framework
