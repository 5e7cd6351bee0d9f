#pragma once

#include <span>

#include "engine/core/component.h"
#include "game/scenes/ui_build.h"

namespace game::ui {

/// An element's two places: one for a portrait canvas, one for a wide canvas (see
/// engine::CanvasScaler::IsWide). It takes the one its canvas's shape asks for when it is
/// enabled and each time the screen changes size. Made by PlaceWhenWide.
class WidePlace final : public engine::Component {
public:
    /// Sets both places and moves the element to the one the screen asks for now.
    void Set(const Place& tall, const Place& wide);
    const Place& Tall() const { return tall_; }

    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void OnEnable() override;

private:
    void Follow();

    Place tall_;
    Place wide_;
    bool set_ = false;
};

}  // namespace game::ui
