#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float Normalized(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Image::RadialFill Image::Fill() const {
    const RectTransform* rect = Object().GetComponent<RectTransform>();
    const Rect r = rect ? rect->LocalRect() : Rect{};
    const Vector2 c = r.Center();
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const int origin = fillOrigin & 3;
    RadialFill fill;
    if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f,
                                            180.0f};  // bottom, right, top, left
        fill.center = c;
        fill.startDegrees = kStart[origin];
        fill.sweepDegrees = direction * 360.0f * fillAmount_;
        return fill;
    }
    // The half disc stands on the middle of an edge and opens towards the inside; a clockwise
    // fill starts a quarter turn counter-clockwise of the inward direction.
    const Vector2 kCenters[4] = {
        {c.x, r.y}, {r.x, c.y}, {c.x, r.y + r.height}, {r.x + r.width, c.y}};
    static constexpr float kInward[4] = {90.0f, 0.0f, 270.0f, 180.0f};  // bottom, left, top, right
    fill.center = kCenters[origin];
    fill.startDegrees = Normalized(kInward[origin] - direction * 90.0f);
    fill.sweepDegrees = direction * 180.0f * fillAmount_;
    return fill;
}

}  // namespace engine
