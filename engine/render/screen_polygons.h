#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace engine {

/// Convex polygons in screen pixels (origin top-left, y down), each filled with one colour, in
/// drawing order: later polygons cover earlier ones. Keeps its memory between pictures.
class ScreenPolygons {
public:
    struct Polygon {
        uint32_t first;  // into Corners()
        uint32_t count;
        Color color;
    };

    /// Room for this many polygons and corners before the buffers grow.
    ScreenPolygons(size_t polygons, size_t corners);

    /// Forgets every polygon.
    void Clear();
    /// Appends a convex polygon with corners in order (either turn); fewer than three are dropped.
    void Add(std::span<const Vector2> corners, Color color);

    /// No polygon at all.
    bool Empty() const { return polygons_.empty(); }
    /// Every polygon in drawing order.
    std::span<const Polygon> Polygons() const { return polygons_; }
    /// The corners of one of Polygons().
    std::span<const Vector2> CornersOf(const Polygon& p) const {
        return std::span<const Vector2>(corners_).subspan(p.first, p.count);
    }

private:
    std::vector<Polygon> polygons_;
    std::vector<Vector2> corners_;
};

}  // namespace engine
