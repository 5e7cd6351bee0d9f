/*
 * Passes the UI system's screen size change on to _event; the subscription table is static because
 * the returned span only points at it and must not dangle.
 */
#include "framework/ui/on_screen_resize_event_caller.h"

#include "engine/core/app.h"
#include "engine/ui/ui_system.h"

namespace framework {

std::span<const engine::Subscription> OnScreenResizeEventCaller::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::OnService<&engine::UiSystem::onScreenSizeChanged,
                          &OnScreenResizeEventCaller::OnScreenSizeChanged>(),
    };
    return subscriptions;
}

void OnScreenResizeEventCaller::OnScreenSizeChanged() {
    _event.Invoke();
}

}  // namespace framework
