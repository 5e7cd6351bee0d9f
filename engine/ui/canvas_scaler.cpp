#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The largest scale at which the whole of a resolution fits the screen.
float FitScale(Vector2Int screen, Vector2 resolution) {
    return std::min(static_cast<float>(screen.x) / resolution.x,
                    static_cast<float>(screen.y) / resolution.y);
}

}  // namespace

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Changed();
}

void CanvasScaler::SetWideResolution(Vector2 resolution) {
    wideResolution_ = resolution.x > 0.0f && resolution.y > 0.0f ? resolution : Vector2{};
    Changed();
}

bool CanvasScaler::IsWide(Vector2Int screen) const {
    // Compared with the reference's own fit, not with the matched scale: the match may still
    // hold the last window's choice while a resize is being told.
    return wideResolution_.x > 0.0f &&
           FitScale(screen, wideResolution_) > FitScale(screen, referenceResolution_);
}

float CanvasScaler::ScaleFactor(Vector2Int screen) const {
    // Every rectangle query asks for the scale: remember the last answer.
    if (screen == cachedScreen_ && match_ == cachedMatch_ &&
        referenceResolution_ == cachedReference_ && wideResolution_ == cachedWide_)
        return cachedScale_;
    cachedScreen_ = screen;
    cachedMatch_ = match_;
    cachedReference_ = referenceResolution_;
    cachedWide_ = wideResolution_;
    if (IsWide(screen)) {
        cachedScale_ = FitScale(screen, wideResolution_);
        return cachedScale_;
    }
    // Blending the logarithms treats a screen twice as wide and half as tall as the reference
    // symmetrically: at match 0.5 the scale is 1.
    const float logWidth = std::log2(static_cast<float>(screen.x) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / referenceResolution_.y);
    cachedScale_ = std::exp2(logWidth + (logHeight - logWidth) * match_);
    return cachedScale_;
}

void CanvasScaler::Changed() {
    GetApp().Service<UiSystem>().MarkLayoutDirty();
}

}  // namespace engine
