#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/ui/ui_system.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Changed();
}

float CanvasScaler::ScaleFactor(Vector2Int screen) const {
    // Every rectangle query asks for the scale: remember the last answer.
    if (screen == cachedScreen_ && match_ == cachedMatch_ &&
        referenceResolution_ == cachedReference_)
        return cachedScale_;
    // Blending the logarithms treats a screen twice as wide and half as tall as the reference
    // symmetrically: at match 0.5 the scale is 1.
    const float logWidth = std::log2(static_cast<float>(screen.x) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / referenceResolution_.y);
    cachedScreen_ = screen;
    cachedMatch_ = match_;
    cachedReference_ = referenceResolution_;
    cachedScale_ = std::exp2(logWidth + (logHeight - logWidth) * match_);
    return cachedScale_;
}

void CanvasScaler::Changed() {
    GetApp().Service<UiSystem>().MarkLayoutDirty();
}

}  // namespace engine
