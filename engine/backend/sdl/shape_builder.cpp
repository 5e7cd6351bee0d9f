/*
 * Turns shapes into convex polygons in screen pixels and hands them to a filler in one batch.
 * Every shape is broken down into triangles, quads or fans that end in Polygon, which applies the
 * current transform and colour and appends to the buffer. Both therefore have to be set before the
 * shape is added; changing them later leaves collected polygons as they are. Flush passes the
 * buffer on and empties it, while transform and colour stay in force.
 */
#include "engine/backend/sdl/shape_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/backend/sdl/polygon_filler.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// The largest angle one straight piece of a curve may span: a full circle gets 60 pieces, a
// quarter 15.
constexpr float kMaxSegmentDegrees = 6.0f;
constexpr float kMaxFanDegrees = 180.0f;
// 180 / 6 = 30 pieces have 31 rim points, and the centre makes 32 corners.
constexpr int kMaxFanCorners = static_cast<int>(kMaxFanDegrees / kMaxSegmentDegrees) + 2;

// Brings an angle into one turn from 0 upwards; fmod keeps the sign, so -45 has to be lifted to
// 315.
float Normalized(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Snapped to the axes where float rounding leaves a trace: a ray along an edge must stay on it.
Vector2 Direction(float degrees) {
    // In float, cos 90° comes out near -4e-8. For a ray going up the rectangle's left edge, that
    // trace would make Exit find the left side at distance 0 and stop the ray where it began.
    auto snap = [](float v) { return std::fabs(v) < 1e-6f ? 0.0f : v; };
    return {snap(std::cos(degrees * kDegrees)), snap(std::sin(degrees * kDegrees))};
}

// Where a ray from a point on the rectangle leaves it.
Vector2 Exit(const Rect& r, Vector2 from, Vector2 d) {
    // A ray parallel to an axis never meets the sides across that axis, so infinity leaves the
    // choice to the other one. From (50, 25) in a 100 x 50 rectangle, direction (1, 0) gives tx =
    // 50 and ty infinite: the exit is (100, 25).
    constexpr float kNone = std::numeric_limits<float>::infinity();
    const float tx = d.x > 0.0f   ? (r.x + r.width - from.x) / d.x
                     : d.x < 0.0f ? (r.x - from.x) / d.x
                                  : kNone;
    const float ty = d.y > 0.0f   ? (r.y + r.height - from.y) / d.y
                     : d.y < 0.0f ? (r.y - from.y) / d.y
                                  : kNone;
    const float t = std::max(0.0f, std::min(tx, ty));
    return {from.x + d.x * t, from.y + d.y * t};
}

// A point given as fractions of the rectangle.
Vector2 At(const Rect& r, float u, float v) {
    return {r.x + u * r.width, r.y + v * r.height};
}

}  // namespace

// Corners are transformed here, into a fixed array on the stack; any beyond kMaxFanCorners are
// dropped, so callers must split larger outlines.
void ShapeBuilder::Polygon(std::span<const Vector2> corners) {
    std::array<Vector2, kMaxFanCorners> screen;
    const size_t n = std::min(corners.size(), screen.size());
    for (size_t i = 0; i < n; ++i) screen[i] = transform_.Apply(corners[i]);
    polygons_.Add(std::span<const Vector2>(screen.data(), n), color_);
}

void ShapeBuilder::Triangle(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 corners[] = {a, b, c};
    Polygon(corners);
}

void ShapeBuilder::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const Vector2 corners[] = {a, b, c, d};
    Polygon(corners);
}

void ShapeBuilder::FillRect(const Rect& r) {
    Quad(r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y});
}

// Every look is laid out in fractions of the rectangle with v = 0 at the bottom, so it stretches
// with the rectangle's proportions.
void ShapeBuilder::Sprite(SpriteLook look, const Rect& r) {
    const Vector2 half{r.width * 0.5f, r.height * 0.5f};
    switch (look) {
        case SpriteLook::Plain:
            FillRect(r);
            break;
        case SpriteLook::Frame:
            Frame(r);
            break;
        case SpriteLook::Rounded:
            Rounded(r);
            break;
        case SpriteLook::Circle:
            EllipseSector(r.Center(), half, 0.0f, 360.0f);
            break;
        case SpriteLook::Ring:
            EllipseSector(r.Center(), half, 0.0f, 360.0f, kRingInner);
            break;
        case SpriteLook::Needle:
            Triangle(At(r, 0.0f, 0.0f), At(r, 0.5f, 1.0f), At(r, 1.0f, 0.0f));
            break;
        case SpriteLook::Pin:
            // The head covers heights 0.3 to 1.0; the triangle starts inside it at 0.5 and runs
            // down to the tip.
            EllipseSector(At(r, 0.5f, 0.65f), {r.width * 0.5f, r.height * 0.35f}, 0.0f, 360.0f);
            Triangle(At(r, 0.12f, 0.5f), At(r, 0.5f, 0.0f), At(r, 0.88f, 0.5f));
            break;
        case SpriteLook::Trophy:
            // Starting at 180° and sweeping 180° gives the lower half of the ellipse: a bowl, flat
            // at 0.95 and reaching down to 0.5. The stem's top at 0.52 runs slightly into it.
            EllipseSector(At(r, 0.5f, 0.95f), {r.width * 0.34f, r.height * 0.45f}, 180.0f, 180.0f);
            EllipseSector(At(r, 0.2f, 0.75f), {r.width * 0.14f, r.height * 0.14f}, 90.0f, 180.0f,
                          0.55f);
            EllipseSector(At(r, 0.8f, 0.75f), {r.width * 0.14f, r.height * 0.14f}, -90.0f, 180.0f,
                          0.55f);
            FillRect(
                {r.x + r.width * 0.44f, r.y + r.height * 0.2f, r.width * 0.12f, r.height * 0.32f});
            FillRect(
                {r.x + r.width * 0.25f, r.y + r.height * 0.05f, r.width * 0.5f, r.height * 0.15f});
            break;
        case SpriteLook::Padlock:
            // The upper half of a band, standing on 0.55; the body reaches 0.56 and so covers its
            // feet.
            EllipseSector(At(r, 0.5f, 0.55f), {r.width * 0.3f, r.height * 0.38f}, 0.0f, 180.0f,
                          0.62f);
            FillRect({r.x + r.width * 0.14f, r.y, r.width * 0.72f, r.height * 0.56f});
            break;
    }
}

void ShapeBuilder::Frame(const Rect& r) {
    // The outline is 8% of the shorter side but at least 1 local unit: 4 for a 100 x 50 rectangle.
    // The side bars stop short of the top and bottom bars, so a translucent colour is not blended
    // twice at the corners.
    const float t = std::max(1.0f, 0.08f * std::min(r.width, r.height));
    FillRect({r.x, r.y, r.width, t});
    FillRect({r.x, r.y + r.height - t, r.width, t});
    FillRect({r.x, r.y + t, t, r.height - 2.0f * t});
    FillRect({r.x + r.width - t, r.y + t, t, r.height - 2.0f * t});
}

void ShapeBuilder::Rounded(const Rect& r) {
    // The corner radius is a quarter of the shorter side, 10 for 100 x 40. The middle block, two
    // side strips and four quarter discs meet without overlapping.
    const float k = 0.25f * std::min(r.width, r.height);
    FillRect({r.x + k, r.y, r.width - 2.0f * k, r.height});
    FillRect({r.x, r.y + k, k, r.height - 2.0f * k});
    FillRect({r.x + r.width - k, r.y + k, k, r.height - 2.0f * k});
    const Vector2 corner{k, k};
    EllipseSector({r.x + k, r.y + k}, corner, 180.0f, 90.0f);
    EllipseSector({r.x + r.width - k, r.y + k}, corner, 270.0f, 90.0f);
    EllipseSector({r.x + r.width - k, r.y + r.height - k}, corner, 0.0f, 90.0f);
    EllipseSector({r.x + k, r.y + r.height - k}, corner, 90.0f, 90.0f);
}

// Builds the outline as the first ray's exit, the corners inside the sweep in turning order, and
// the last ray's exit, then fans triangles from the centre.
void ShapeBuilder::RectSector(const Rect& r, Vector2 center, float startDegrees,
                              float sweepDegrees) {
    const float extent = std::min(std::fabs(sweepDegrees), 360.0f);
    if (extent <= 0.0f) return;
    if (extent >= 360.0f) {
        FillRect(r);
        return;
    }
    const float turn = sweepDegrees < 0.0f ? -1.0f : 1.0f;
    // Between the two bounding rays the boundary is straight except at the corners, so the
    // corners inside the sweep are the only other points the outline needs.
    struct Point {
        // Degrees turned from the start in the direction of the sweep, so clockwise and
        // counter-clockwise sort alike.
        float progress;
        Vector2 at;
    };
    // Two ray exits and at most four corners.
    std::array<Point, 6> outline;
    size_t n = 0;
    outline[n++] = {0.0f, Exit(r, center, Direction(startDegrees))};
    for (Vector2 corner :
         {r.Min(), Vector2{r.x + r.width, r.y}, r.Max(), Vector2{r.x, r.y + r.height}}) {
        const Vector2 d = corner - center;
        // A corner that coincides with the centre has no angle, and triangles from the centre need
        // no such point.
        if (d.x == 0.0f && d.y == 0.0f) continue;
        const float angle = std::atan2(d.y, d.x) / kDegrees;
        // In a 100 x 100 square about its middle, start 90 and sweep -90, the top right corner
        // lies at 45° and has progress 45: kept. The top left at 135° gets -45, normalised to 315:
        // dropped. The outline is (50, 100), (100, 100), (100, 50), which makes two triangles.
        const float progress = Normalized(turn * (angle - startDegrees));
        if (progress > 0.0f && progress < extent) outline[n++] = {progress, corner};
    }
    // At most four corners: an insertion sort (std::sort trips GCC's bounds warning here).
    for (size_t i = 2; i < n; ++i)
        for (size_t j = i; j > 1 && outline[j].progress < outline[j - 1].progress; --j)
            std::swap(outline[j], outline[j - 1]);
    outline[n++] = {extent, Exit(r, center, Direction(startDegrees + turn * extent))};
    for (size_t i = 0; i + 1 < n; ++i) Triangle(center, outline[i].at, outline[i + 1].at);
}

// Angles are the ellipse's parameter, not directions on screen: with radii 2 and 1, 45° gives a
// point seen at about 27° from the centre.
void ShapeBuilder::EllipseSector(Vector2 center, Vector2 radii, float startDegrees,
                                 float sweepDegrees, float inner) {
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    if (sweep == 0.0f) return;
    const int segments =
        std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / kMaxSegmentDegrees)));
    // A whole turn ends where it began, exactly, so that its first and last pieces meet.
    const int wrap = std::fabs(sweep) >= 360.0f ? segments : segments + 1;
    // For a full turn of 60 pieces, point 60 wraps to point 0; for a partial sweep the modulo
    // changes nothing.
    auto rim = [&](int i, float scale) {
        const float degrees =
            startDegrees + sweep * static_cast<float>(i % wrap) / static_cast<float>(segments);
        const Vector2 d = Direction(degrees);
        return Vector2{center.x + d.x * radii.x * scale, center.y + d.y * radii.y * scale};
    };
    // A band is not convex as a whole, so each piece becomes a quad of its own between the inner
    // and outer rims.
    if (inner > 0.0f) {
        for (int i = 0; i < segments; ++i)
            Quad(rim(i, inner), rim(i, 1.0f), rim(i + 1, 1.0f), rim(i + 1, inner));
        return;
    }
    std::array<Vector2, kMaxFanCorners> corners;
    // Fans of at most half a turn each, which keeps every one convex.
    const int perFan = static_cast<int>(kMaxFanDegrees / kMaxSegmentDegrees);
    for (int first = 0; first < segments; first += perFan) {
        size_t n = 0;
        corners[n++] = center;
        // The last point of one fan is also the first of the next, so no gap opens between them. A
        // full circle makes two fans of 32 corners each.
        for (int i = first; i <= std::min(first + perFan, segments); ++i)
            corners[n++] = rim(i, 1.0f);
        Polygon(std::span<const Vector2>(corners.data(), n));
    }
}

void ShapeBuilder::Flush(PolygonFiller& filler) {
    filler.Fill(polygons_);
    polygons_.Clear();
}

}  // namespace engine
