#pragma once

#include "engine/core/component.h"

namespace framework {

/// Chooses from the screen's aspect ratio whether the canvas scaler on its object follows the
/// screen's width or its height: by default a screen wider than the 1080 x 2340 reference
/// follows the height and a narrower (or equal) one the width. At most one per object.
class UIScaleMatchToAspectRatio final : public engine::Component {
public:
    /// Swaps the two choices.
    bool inverseScale = false;

    /// Sets the scaler's width-or-height match from the current screen size; runs on creation.
    void CalculateAndSetAspectRatio();

protected:
    void Awake() override;

private:
    /// 1 (follow the height) for a screen wider than perfectAspect, else 0.
    static float Scale(float perfectAspect, float ratio);
    /// 0 (follow the width) for a screen wider than perfectAspect, else 1.
    static float InverseScale(float perfectAspect, float ratio);
};

}  // namespace framework
