#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/screen_polygons.h"

namespace engine {

class BoxVisual;
class ViewProjection;
struct WorldLook;

/// Turns boxes into the opaque polygons of a painter's picture: the faces turned towards the eye,
/// lit, cut at the near plane and a little beyond the screen's edges, each hazed by the depth of
/// its middle, drawn far to near (lower sortingOrder first). Long faces are cut into tiles so
/// that the far-to-near order also holds beside long walls and roads. The buffers keep their
/// memory between pictures.
class FacePainter {
public:
    /// Faces are cut into tiles no longer than this (up to kMaxTilesPerEdge along an edge).
    static constexpr float kTileLength = 8.0f;
    static constexpr int kMaxTilesPerEdge = 24;
    /// Faces are cut this many half-screens out from the centre, beyond which nothing shows,
    /// so that screen coordinates stay small however close a corner comes to the eye.
    static constexpr float kGuardBand = 2.0f;

    FacePainter();

    /// Replaces the picture with the boxes seen through the view.
    void Paint(std::span<BoxVisual* const> boxes, const ViewProjection& view,
               const WorldLook& look);
    /// The picture in drawing order.
    const ScreenPolygons& Polygons() const { return picture_; }

private:
    // A quad cut by five planes.
    static constexpr int kMaxCorners = 9;
    struct Polygon {
        std::array<Vector2, kMaxCorners> corners;
        Color color;
        int count;
    };
    struct Key {
        int order;
        float depth;
        uint32_t index;
    };

    void AddBox(const BoxVisual& box, const ViewProjection& view, const WorldLook& look);
    void AddTile(const Vector3 (&quad)[4], Color color, int order, const ViewProjection& view,
                 const WorldLook& look);

    std::vector<Polygon> polygons_;
    std::vector<Key> keys_;
    ScreenPolygons picture_;
};

}  // namespace engine
