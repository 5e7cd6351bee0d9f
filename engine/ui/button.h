#pragma once

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_enter_handler.h"
#include "engine/ui/pointer_exit_handler.h"
#include "engine/ui/pointer_up_handler.h"

namespace engine {

/// A push button: a press that ends on it invokes onClick. While it is not interactable (its own
/// flag or a canvas group above) it still catches the pointer, so nothing beneath reacts, but
/// does nothing. Its object needs a raycast target (usually an Image) to be hit.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
public:
    bool interactable = true;
    engine::CallbackList<> onClick;

    /// Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    /// Held down with the pointer over it: the look to draw.
    bool IsPressed() const { return down_ && inside_ && IsInteractable(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    bool down_ = false;
    bool inside_ = false;
};

}  // namespace engine
