#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "framework/callback_list.h"

namespace hud {

/// The throttle button: the scene binds its press and release to the throttle events.
class UI_ThrottleButton : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler {
public:
    framework::CallbackList<> OnButtonPressed;
    framework::CallbackList<> OnButtonReleased;

    /// A press on the button invokes OnButtonPressed.
    void OnPointerDown(const engine::PointerEventData& event) override;
    /// The end of that press, wherever the pointer is, invokes OnButtonReleased.
    void OnPointerUp(const engine::PointerEventData& event) override;
};

}  // namespace hud
