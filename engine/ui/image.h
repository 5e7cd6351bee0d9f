#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A sprite (by name; none draws a plain rectangle) or colour, optionally filled as a pie.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    /// Radial180 fills a half disc about the middle of the edge named by fillOrigin (0 bottom,
    /// 1 left, 2 top, 3 right); Radial360 a full disc about the centre, starting from the
    /// direction named by fillOrigin (0 bottom, 1 right, 2 top, 3 left).
    enum class FillMethod { Radial180, Radial360 };

    /// The filled sector, in the image's local coordinates: angles in degrees counter-clockwise
    /// from +x; the sweep is negative when it runs clockwise.
    struct RadialFill {
        Vector2 center;
        float startDegrees = 0.0f;
        float sweepDegrees = 0.0f;
    };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    /// The sector a Filled image shows.
    RadialFill Fill() const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
