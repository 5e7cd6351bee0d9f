#pragma once

#include <cstdint>
#include <span>

#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "framework/vector3_variable.h"

namespace framework {

/// Keeps its object's world position at the value of a shared 3D-vector variable: once when
/// enabled, then at the moment the update type names.
class FollowPoint final : public engine::Component {
public:
    enum class UpdateType : uint8_t {
        OnPointValueChange = 0,  ///< when the variable is assigned
        NormalUpdate = 1,        ///< every frame
        AfterUpdate = 2,         ///< every frame, after all per-frame updates
        PhysicsUpdate = 3,       ///< every physics step
    };

    Vector3Variable* _point = nullptr;
    UpdateType _updateType = UpdateType::AfterUpdate;

    /// Subscribed to _point while enabled; places the object when following value changes.
    void OnPointChanged(engine::Vector3 point);

    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    // Reads the variable itself, so the first read may take its start value.
    void Place();
};

}  // namespace framework
