/*
 * Turns boxes into depth-sorted screen polygons. Paint empties the buffers, then AddBox drops
 * boxes out of view and splits the visible faces of the rest into tiles, and AddTile cuts,
 * projects and hazes each tile. Every polygon gets one small key, and only the keys are sorted;
 * their order then decides how polygons are copied into the picture. Positions stay in view space
 * until a cut tile is projected, while lighting uses world-space normals.
 */
#include "engine/render/face_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/box_visual.h"
#include "engine/render/convex_clip.h"
#include "engine/render/view_projection.h"
#include "engine/render/world_look.h"

namespace engine {
namespace {

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A length of 20 gives ceil(20 / 8) = 3 tiles. Past 24 * 8 = 192 the count stays at 24 and the
// tiles grow longer instead.
int TilesAlong(float length) {
    const float tiles = std::ceil(length / FacePainter::kTileLength);
    return std::clamp(static_cast<int>(tiles), 1, FacePainter::kMaxTilesPerEdge);
}

// The planes that bound what is drawn, through the eye except the near one: a point p of view
// space is inside when side(p) >= 0 for all of them. Linear with the constant kept apart, so
// that a whole box can be tested from its centre and half-axes.
struct Plane {
    Vector3 normal;
    float offset;
    float Side(Vector3 p) const { return Dot(normal, p) - offset; }
};

// A scale of 1 puts the side planes at the screen's edges, a larger one further out. With x = 1
// the second plane keeps z - p.x >= 0, that is p.x / z <= 1. The side normals are not of unit
// length, so only the sign of their Side() has a meaning.
std::array<Plane, 5> Bounds(Vector2 halfExtent, float scale) {
    const float x = halfExtent.x * scale;
    const float y = halfExtent.y * scale;
    return {{{{0.0f, 0.0f, 1.0f}, ViewProjection::kNearPlane},
             {{-1.0f, 0.0f, x}, 0.0f},
             {{1.0f, 0.0f, x}, 0.0f},
             {{0.0f, -1.0f, y}, 0.0f},
             {{0.0f, 1.0f, y}, 0.0f}}};
}

}  // namespace

FacePainter::FacePainter() : picture_(2048, 2048 * 6) {
    polygons_.reserve(2048);
    keys_.reserve(2048);
}

void FacePainter::Paint(std::span<BoxVisual* const> boxes, const ViewProjection& view,
                        const WorldLook& look) {
    polygons_.clear();
    keys_.clear();
    picture_.Clear();
    for (const BoxVisual* box : boxes) AddBox(*box, view, look);
    // Squared distances sort as distances do. The index settles ties, because std::sort may
    // otherwise swap equal keys and change which tile covers the other.
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    for (const Key& key : keys_) {
        const Polygon& p = polygons_[key.index];
        picture_.Add(std::span<const Vector2>(p.corners.data(), static_cast<size_t>(p.count)),
                     p.color);
    }
}

void FacePainter::AddBox(const BoxVisual& box, const ViewProjection& view, const WorldLook& look) {
    // The box in world space as a centre and three half-axes: scale and rotation come with
    // the object's transform, whatever its parents.
    const Transform& t = box.GetTransform();
    const Vector3 half = box.size * 0.5f;
    const Vector3 center = t.TransformPoint(box.center);
    const Vector3 axes[3] = {t.TransformPoint(box.center + Vector3{half.x, 0.0f, 0.0f}) - center,
                             t.TransformPoint(box.center + Vector3{0.0f, half.y, 0.0f}) - center,
                             t.TransformPoint(box.center + Vector3{0.0f, 0.0f, half.z}) - center};
    const Vector3 c = view.ToView(center);
    const Vector3 a[3] = {view.DirectionToView(axes[0]), view.DirectionToView(axes[1]),
                          view.DirectionToView(axes[2])};

    // The box's nearest depth is its centre's less the reach of the three half-axes. With fogEnd
    // at 480, a centre at 500 and a reach of 15 give 485: all of it would have the plain horizon
    // colour.
    if (look.HasFog() &&
        c.z - std::fabs(a[0].z) - std::fabs(a[1].z) - std::fabs(a[2].z) >= look.fogEnd)
        return;
    // reach is how far the box extends from its centre along the plane's normal. If even its
    // furthest corner is outside one plane, nothing of it can show.
    for (const Plane& plane : Bounds(view.HalfExtent(), 1.0f)) {
        const float reach = std::fabs(Dot(plane.normal, a[0])) +
                            std::fabs(Dot(plane.normal, a[1])) + std::fabs(Dot(plane.normal, a[2]));
        if (plane.Side(c) + reach < 0.0f) return;
    }

    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3;
        const int k = (axis + 2) % 3;
        // Taken from the two edges rather than from axes[axis], which is no longer square to the
        // face when scaled and turned parents skew the box.
        Vector3 normal = Cross(axes[j], axes[k]);
        const float area = normal.Magnitude();
        if (area <= 1e-12f) continue;  // a flat box has no sides
        normal = normal / area;
        // A mirroring scale turns the cross product inwards; the half-axis points out of the
        // positive face and so settles the sign.
        if (Dot(normal, axes[axis]) < 0.0f) normal = -normal;
        const int tilesU = TilesAlong(2.0f * axes[j].Magnitude());
        const int tilesV = TilesAlong(2.0f * axes[k].Magnitude());
        // a[j] is half an edge, so the whole edge of 2 * a[j] is shared among the tiles.
        const Vector3 stepU = a[j] * (2.0f / static_cast<float>(tilesU));
        const Vector3 stepV = a[k] * (2.0f / static_cast<float>(tilesV));
        for (const float sign : {1.0f, -1.0f}) {
            if (box.hiddenFaces & BoxVisual::FaceBit(axis, sign > 0.0f)) continue;
            const Vector3 faceCenter = c + a[axis] * sign;
            const Vector3 outward = normal * sign;
            // The eye sits at the origin of view space: a face is seen from the side it faces.
            if (Dot(view.DirectionToView(outward), faceCenter) >= 0.0f) continue;
            // One distant light reaches all tiles of a face alike, so the shade is worked out
            // once; haze varies by tile and waits for AddTile.
            const Color color = look.Lit(box.color, outward);
            const Vector3 origin = faceCenter - a[j] - a[k];
            for (int u = 0; u < tilesU; ++u) {
                for (int v = 0; v < tilesV; ++v) {
                    // Corners from the same sums on both sides of a seam: tiles meet exactly.
                    auto at = [&](int du, int dv) {
                        return origin + stepU * static_cast<float>(u + du) +
                               stepV * static_cast<float>(v + dv);
                    };
                    const Vector3 quad[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
                    AddTile(quad, color, box.sortingOrder, view, look);
                }
            }
        }
    }
}

void FacePainter::AddTile(const Vector3 (&quad)[4], Color color, int order,
                          const ViewProjection& view, const WorldLook& look) {
    // Cutting a convex polygon by a plane adds at most one corner, so five planes make 4 + 5 = 9
    // at most. The two buffers swap roles after each cut, as ClipConvex reads its input while
    // writing.
    Vector3 buffers[2][kMaxCorners + 1];
    std::copy(std::begin(quad), std::end(quad), buffers[0]);
    int count = 4;
    int in = 0;
    for (const Plane& plane : Bounds(view.HalfExtent(), kGuardBand)) {
        count = ClipConvex(buffers[in], count, buffers[1 - in],
                           [&plane](Vector3 p) { return plane.Side(p); });
        in = 1 - in;
        // Leaving before anything is stored keeps polygons_ and keys_ in step.
        if (count < 3) return;
    }
    Polygon& polygon = polygons_.emplace_back();
    polygon.count = count;
    Vector3 sum;
    for (int i = 0; i < count; ++i) {
        const Vector3 p = buffers[in][i];
        // The near plane has already cut away points at or behind the eye, so the division by z
        // holds.
        polygon.corners[i] = view.ToScreen(p);
        sum += p;
    }
    // The mean of the corners left after cutting, so a tile reaching behind the eye is sorted and
    // hazed by its remaining part. Haze goes by depth along the view, order by distance from the
    // eye.
    const Vector3 middle = sum / static_cast<float>(count);
    polygon.color = look.Fogged(color, middle.z);
    polygon.color.a = 1.0f;  // boxes are solid
    keys_.push_back({order, Dot(middle, middle), static_cast<uint32_t>(polygons_.size() - 1)});
}

}  // namespace engine
