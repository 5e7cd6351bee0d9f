#pragma once

#include <span>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"

namespace framework {

/// Invokes its callback list each time the screen (or window) changes size while it is enabled:
/// a canvas built for one shape of window recomputes its scaling when the window takes another.
class OnScreenResizeEventCaller final : public engine::Component {
public:
    engine::CallbackList<> _event;

    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void OnScreenSizeChanged();
};

}  // namespace framework
