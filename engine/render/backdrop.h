#pragma once

#include <span>
#include <vector>

#include "engine/render/screen_vertex.h"

namespace engine {

class ViewProjection;
struct WorldLook;

/// What lies behind every box: the sky above the horizon, fading from its horizon colour up to
/// its top colour, and the endless ground at height 0 below it, hazed with distance as boxes
/// are. The horizon is the line of level view directions, so it tilts and moves with the view.
class Backdrop {
public:
    /// How high above the horizon (the sine of the angle) the sky reaches its top colour.
    static constexpr float kSkyFade = 0.6f;

    Backdrop();

    /// Replaces the picture with the backdrop seen through the view; it covers the whole screen.
    void Paint(const ViewProjection& view, const WorldLook& look);
    /// Three vertices per triangle, in drawing order.
    std::span<const ScreenVertex> Triangles() const { return triangles_; }

private:
    std::vector<ScreenVertex> triangles_;
};

}  // namespace engine
