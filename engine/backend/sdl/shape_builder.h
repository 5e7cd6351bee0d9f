#pragma once

#include "engine/backend/sdl/sprite_look.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/screen_polygons.h"
#include "engine/ui/affine2.h"
#include "engine/ui/rect.h"

namespace engine {

class PolygonFiller;

/// Collects shapes as coloured convex polygons for a PolygonFiller. Shapes are given in an
/// element's local coordinates (y up) and mapped to screen pixels by the current transform, so
/// rotation and scale come for free. The buffer keeps its memory between frames.
class ShapeBuilder {
public:
    /// Fraction of the outer radius where a ring's band begins.
    static constexpr float kRingInner = 0.78f;

    ShapeBuilder() : polygons_(1024, 8192) {}

    /// Local coordinates to screen pixels for the shapes that follow.
    void SetTransform(const Affine2& localToScreen) { transform_ = localToScreen; }
    void SetColor(Color color) { color_ = color; }

    /// A triangle with corners in local coordinates.
    void Triangle(Vector2 a, Vector2 b, Vector2 c);
    /// A convex quadrilateral, corners in order.
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
    /// A rectangle in local coordinates.
    void FillRect(const Rect& r);
    /// The sprite's look over the whole rectangle.
    void Sprite(SpriteLook look, const Rect& r);
    /// The part of the rectangle inside the angular sector about center (degrees counter-clockwise
    /// from +x, a negative sweep turning clockwise); the centre must lie on the rectangle.
    void RectSector(const Rect& r, Vector2 center, float startDegrees, float sweepDegrees);
    /// A sector of the ellipse with these radii; inner > 0 leaves out that fraction of the radii,
    /// which makes it a band.
    void EllipseSector(Vector2 center, Vector2 radii, float startDegrees, float sweepDegrees,
                       float inner = 0.0f);

    /// Draws what was collected and empties the buffer.
    void Flush(PolygonFiller& filler);

private:
    // A convex polygon with corners in local coordinates, no more than a fan of half a turn has.
    void Polygon(std::span<const Vector2> corners);
    void Frame(const Rect& r);
    void Rounded(const Rect& r);

    ScreenPolygons polygons_;
    Affine2 transform_;
    Color color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
