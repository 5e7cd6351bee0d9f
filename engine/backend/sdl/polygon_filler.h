#pragma once

#include <SDL_render.h>

#include <span>
#include <utility>
#include <vector>

#include "engine/render/screen_polygons.h"

namespace engine {

/// Fills convex polygons of one colour each into the frame: an opaque one replaces what lies
/// under it, a translucent one blends over it. Given the surface the software renderer draws
/// into, it writes each polygon's rows straight into those pixels, so a polygon costs only the
/// pixels it covers; otherwise each polygon is a fan of one-coloured triangles for
/// SDL_RenderGeometry. A pixel is filled when its centre lies inside, a centre on a left or top
/// edge counting as inside, so polygons sharing an edge fill each pixel along it once. The
/// buffers keep their memory between frames.
class PolygonFiller {
public:
    /// Draws with the renderer.
    explicit PolygonFiller(SDL_Renderer* renderer);

    /// The surface the renderer draws into, for writing to it directly; null (or a surface not of
    /// 32-bit pixels) draws through the renderer. Set before each frame: a window's may change.
    void SetPixels(SDL_Surface* pixels) { pixels_ = pixels; }

    /// Fills the polygons in order.
    void Fill(const ScreenPolygons& polygons);

private:
    void FillPixels(const ScreenPolygons& polygons);
    // The rows whose centres the polygon covers, first and end, with their extents in left_ and
    // right_.
    std::pair<int, int> Extents(std::span<const Vector2> corners, int height);
    void FillGeometry(const ScreenPolygons& polygons);

    SDL_Renderer* renderer_;
    SDL_Surface* pixels_ = nullptr;
    // The polygon's extent on each row of the frame, from its left and right edges.
    std::vector<float> left_;
    std::vector<float> right_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
