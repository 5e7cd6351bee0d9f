#pragma once

#include <span>

#include "car/gear_so.h"
#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"

namespace engine {
class Text;
}  // namespace engine

namespace hud {

/// The gear readout: "N" while the launch countdown runs, the engaged gear's id after it,
/// redrawn on each gear change.
class UI_GearIndicator : public engine::Component {
public:
    static constexpr const char* kNeutralText = "N";

    car::GearSO* _currentGear = nullptr;
    framework::BoolVariable* _isLaunchCountingDown = nullptr;
    framework::GameEvent* _onGearChanged = nullptr;
    engine::Text* gearText = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void OnGearChanged();
};

}  // namespace hud
