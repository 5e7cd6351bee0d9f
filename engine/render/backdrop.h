#pragma once

#include "engine/render/screen_polygons.h"

namespace engine {

class ViewProjection;
struct WorldLook;

/// What lies behind every box: the sky above the horizon, fading from its horizon colour up to
/// its top colour, and the endless ground at height 0 below it, hazed with distance as boxes
/// are. Both fades are bands of one colour each, lying along the horizon: the horizon is the line
/// of level view directions, so it tilts and moves with the view.
class Backdrop {
public:
    /// How high above the horizon the sky reaches its top colour, as the rise of a view direction
    /// per unit of level distance (the tangent of its elevation).
    static constexpr float kSkyFade = 0.75f;
    /// Bands of the sky's fade and of the ground's haze, each in the colour of its middle.
    static constexpr int kSkyBands = 32;
    static constexpr int kHazeBands = 24;

    Backdrop();

    /// Replaces the picture with the backdrop seen through the view; it covers the whole screen.
    void Paint(const ViewProjection& view, const WorldLook& look);
    /// The picture in drawing order.
    const ScreenPolygons& Polygons() const { return polygons_; }

private:
    // The part of the screen where view directions climb between low and high, in one colour.
    void Band(const ViewProjection& view, float low, float high, Color color);

    ScreenPolygons polygons_;
};

}  // namespace engine
