#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_up_handler.h"

namespace hud {

/// A button that reports its press and its release to lists the scene binds, for controls that
/// act while held rather than on a click.
class DriveButton : public engine::Component,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler {
public:
    engine::CallbackList<> OnButtonPressed;
    engine::CallbackList<> OnButtonReleased;

    /// A press on the button invokes OnButtonPressed.
    void OnPointerDown(const engine::PointerEventData&) override { OnButtonPressed.Invoke(); }
    /// The end of that press, wherever the pointer is, invokes OnButtonReleased.
    void OnPointerUp(const engine::PointerEventData&) override { OnButtonReleased.Invoke(); }

protected:
    DriveButton() = default;
};

}  // namespace hud
