/*
 * Turns the screen size into a match value of exactly 0 or 1, never a blend, and hands it to the
 * canvas scaler. Awake does this once; later size changes need another call to
 * CalculateAndSetAspectRatio().
 */
#include "framework/ui/ui_scale_match_to_aspect_ratio.h"

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

namespace framework {
namespace {

// 6 / 13 in single precision: the ratio of a 1080 x 2340 portrait screen.
constexpr float kPerfectAspect = 0.46153846f;

}  // namespace

void UIScaleMatchToAspectRatio::Awake() {
    CalculateAndSetAspectRatio();
}

void UIScaleMatchToAspectRatio::CalculateAndSetAspectRatio() {
    const engine::Vector2Int screen = GetApp().Service<engine::UiSystem>().ScreenSize();
    // The casts keep the fraction: 1080 x 1920 gives 0.5625, above kPerfectAspect, so Scale picks
    // 1; integer division would give 0.
    const float ratio = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const float match =
        inverseScale ? InverseScale(kPerfectAspect, ratio) : Scale(kPerfectAspect, ratio);
    // The object must carry a CanvasScaler.
    Object().GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
}

float UIScaleMatchToAspectRatio::Scale(float perfectAspect, float ratio) {
    return ratio > perfectAspect ? 1.0f : 0.0f;
}

float UIScaleMatchToAspectRatio::InverseScale(float perfectAspect, float ratio) {
    return ratio > perfectAspect ? 0.0f : 1.0f;
}

}  // namespace framework
