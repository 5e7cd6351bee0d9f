#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_click_handler.h"

namespace engine {

/// An on/off switch: a click flips it when interactable (its own flag and the canvas groups
/// above), then onValueChanged receives the new state. A non-interactable toggle swallows the
/// click.
class Toggle final : public Component, public PointerClickHandler {
public:
    bool interactable = true;
    engine::CallbackList<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the state; onValueChanged runs only when it changes.
    void SetIsOn(bool on);
    /// Sets the state without telling anyone (scene builders, restoring saved state).
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& event) override;

private:
    bool isOn_ = false;
};

}  // namespace engine
