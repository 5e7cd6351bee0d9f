/*
 * Keeps the corners of all polygons end to end in one array.
 */
#include "engine/render/screen_polygons.h"

namespace engine {

ScreenPolygons::ScreenPolygons(size_t polygons, size_t corners) {
    polygons_.reserve(polygons);
    corners_.reserve(corners);
}

void ScreenPolygons::Clear() {
    polygons_.clear();
    corners_.clear();
}

void ScreenPolygons::Add(std::span<const Vector2> corners, Color color) {
    if (corners.size() < 3) return;
    // Read before the corners are appended, so first is where they will start: 7 after a quad and
    // a triangle.
    polygons_.push_back(
        {static_cast<uint32_t>(corners_.size()), static_cast<uint32_t>(corners.size()), color});
    corners_.insert(corners_.end(), corners.begin(), corners.end());
}

}  // namespace engine
