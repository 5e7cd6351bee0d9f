/*
 * Moves a UI element between its portrait and wide places, checking the canvas's shape again when
 * the places are set, on enable and on each screen size change.
 */
#include "game/scenes/wide_place.h"

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game::ui {

void WidePlace::Set(const Place& tall, const Place& wide) {
    tall_ = tall;
    wide_ = wide;
    set_ = true;
    if (IsActiveAndEnabled()) Follow();
}

void WidePlace::OnEnable() {
    Follow();
}

std::span<const engine::Subscription> WidePlace::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::OnService<&engine::UiSystem::onScreenSizeChanged, &WidePlace::Follow>(),
    };
    return subscriptions;
}

void WidePlace::Follow() {
    // Until Set has run, both places are the default 100 by 100 box at the parent's centre, so the
    // element must stay where it is.
    if (!set_) return;
    const auto* rect = Object().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    // An element with no rect, no root canvas or no enabled scaler takes its portrait place.
    const auto* scaler = canvas ? canvas->Object().GetComponent<engine::CanvasScaler>() : nullptr;
    const bool wide = scaler && scaler->Enabled() &&
                      scaler->IsWide(GetApp().Service<engine::UiSystem>().ScreenSize());
    PutAt(Object(), wide ? wide_ : tall_);
}

}  // namespace game::ui
