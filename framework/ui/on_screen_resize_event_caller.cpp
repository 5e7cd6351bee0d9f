/*
 * Forwards the UI system's size-change event to the callback list, subscribing on enable and
 * unsubscribing on disable.
 */
#include "framework/ui/on_screen_resize_event_caller.h"

#include "engine/core/app.h"
#include "engine/core/delegate.h"
#include "engine/ui/ui_system.h"

namespace framework {

void OnScreenResizeEventCaller::OnEnable() {
    GetApp().Service<engine::UiSystem>().onScreenSizeChanged.AddListener(
        engine::Action<>::Of<&OnScreenResizeEventCaller::OnScreenSizeChanged>(this));
}

void OnScreenResizeEventCaller::OnDisable() {
    // Names the same method and object as OnEnable, so the subscription does not outlive the
    // enabled period.
    GetApp().Service<engine::UiSystem>().onScreenSizeChanged.RemoveListener(
        engine::Action<>::Of<&OnScreenResizeEventCaller::OnScreenSizeChanged>(this));
}

void OnScreenResizeEventCaller::OnScreenSizeChanged() {
    _event.Invoke();
}

}  // namespace framework
