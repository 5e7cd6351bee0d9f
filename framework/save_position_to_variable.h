#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "framework/vector3_variable.h"

namespace framework {

/// Publishes its object's world position into a shared 3D-vector variable: once when enabled,
/// then at the moment the update type names. Every write raises the variable.
class SavePositionToVariable final : public engine::Component {
public:
    enum class UpdateType : uint8_t {
        OnEnableOnly = 0,   ///< only when enabled
        NormalUpdate = 1,   ///< every frame
        AfterUpdate = 2,    ///< every frame, after all per-frame updates
        PhysicsUpdate = 3,  ///< every physics step
    };

    Vector3Variable* _vector3Variable = nullptr;
    UpdateType _updateType = UpdateType::AfterUpdate;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Write();
};

}  // namespace framework
