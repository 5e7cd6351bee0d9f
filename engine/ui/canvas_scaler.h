#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"

namespace engine {

/// Scales a canvas with the screen: the scale is the width ratio and the height ratio of the
/// screen to the reference resolution, blended in log2 space by the match (0 = follow the width,
/// 1 = follow the height). Lives on the canvas's object.
///
/// A canvas may also name a wide resolution: the room its screens need when they lay themselves
/// out side by side instead of down a portrait column. A screen that holds the whole wide
/// resolution at a larger scale than the whole reference resolution (a landscape or short
/// window) is wide: the scale is then the one that fits the wide resolution, whatever the match.
class CanvasScaler final : public Component {
public:
    static constexpr Vector2 kDefaultReferenceResolution{1080.0f, 2340.0f};

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return match_; }
    /// Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    /// {0, 0} (the default): no screen is wide.
    Vector2 WideResolution() const { return wideResolution_; }
    /// A side of 0 or less takes the wide shape away.
    void SetWideResolution(Vector2 resolution);

    /// Whether a screen of this size lays the canvas out wide.
    bool IsWide(Vector2Int screen) const;
    /// Canvas units to screen pixels for a screen of this size.
    float ScaleFactor(Vector2Int screen) const;

private:
    void Changed();

    Vector2 referenceResolution_ = kDefaultReferenceResolution;
    float match_ = 0.0f;
    Vector2 wideResolution_;
    mutable Vector2Int cachedScreen_{0, 0};
    mutable float cachedMatch_ = -1.0f;
    mutable Vector2 cachedReference_;
    mutable Vector2 cachedWide_;
    mutable float cachedScale_ = 1.0f;
};

}  // namespace engine
