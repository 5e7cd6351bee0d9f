#include "engine/render/touching_faces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/box_visual.h"

namespace engine {
namespace {

constexpr float kTouch = 1e-4f;

float Along(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct Extent {
    Vector3 low;
    Vector3 high;
};

Extent ExtentOf(const BoxVisual& box) {
    const Vector3 half = box.size * 0.5f;
    return {box.center - half, box.center + half};
}

// The area where two boxes' sides across the other two axes overlap.
float SharedArea(const Extent& a, const Extent& b, int axis) {
    float area = 1.0f;
    for (int other = 0; other < 3; ++other) {
        if (other == axis) continue;
        const float low = std::max(Along(a.low, other), Along(b.low, other));
        const float high = std::min(Along(a.high, other), Along(b.high, other));
        area *= std::max(high - low, 0.0f);
    }
    return area;
}

bool Finite(const Extent& e) {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(Along(e.low, axis)) || !std::isfinite(Along(e.high, axis))) return false;
    return true;
}

// One side of every box across one axis (the low or the high plane), sorted by coordinate.
struct Side {
    float at;
    uint32_t box;
};

std::vector<Side> SortedSides(const std::vector<Extent>& extents, int axis, bool high) {
    std::vector<Side> sides;
    sides.reserve(extents.size());
    for (size_t j = 0; j < extents.size(); ++j)
        sides.push_back(
            {Along(high ? extents[j].high : extents[j].low, axis), static_cast<uint32_t>(j)});
    std::sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) {
        return a.at < b.at || (a.at == b.at && a.box < b.box);
    });
    return sides;
}

// Whether the box's faces across the axis have an area: a flat box has none across its thin axis.
bool HasFace(const Extent& a, int axis) {
    return !(SharedArea(a, a, axis) <= 0.0f);
}

void Hide(BoxVisual& box, const Extent& a, int axis, bool positive,
          const std::vector<uint32_t>& touching, const std::vector<Extent>& extents) {
    // Boxes do not overlap, so the pieces covering a face add up without counting any part
    // twice.
    float covered = 0.0f;
    for (const uint32_t j : touching) covered += SharedArea(a, extents[j], axis);
    if (covered >= SharedArea(a, a, axis) * (1.0f - kTouch))
        box.hiddenFaces |= BoxVisual::FaceBit(axis, positive);
}

// The walk over every pair, for boxes whose sides cannot be ordered.
void HideByPairs(const std::vector<BoxVisual*>& boxes, const std::vector<Extent>& extents) {
    std::vector<uint32_t> touching;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Extent& a = extents[i];
        for (int axis = 0; axis < 3; ++axis) {
            if (!HasFace(a, axis)) continue;
            for (const bool positive : {false, true}) {
                const float plane = Along(positive ? a.high : a.low, axis);
                touching.clear();
                for (size_t j = 0; j < boxes.size(); ++j) {
                    const float facing = Along(positive ? extents[j].low : extents[j].high, axis);
                    if (j != i && !(std::fabs(facing - plane) > kTouch))
                        touching.push_back(static_cast<uint32_t>(j));
                }
                Hide(*boxes[i], a, axis, positive, touching, extents);
            }
        }
    }
}

// Per axis, the faces on one side are swept in the order of their planes against the sides
// they meet (a positive face meets the low sides of the boxes beyond it), sorted too: a rounded
// difference grows with either coordinate, so the sides within kTouch of a plane are one run,
// and the run only moves on from one face to the next.
void Sweep(const std::vector<BoxVisual*>& boxes, const std::vector<Extent>& extents, int axis,
           std::vector<uint32_t>& touching) {
    const std::vector<Side> lows = SortedSides(extents, axis, false);
    const std::vector<Side> highs = SortedSides(extents, axis, true);
    for (const bool positive : {false, true}) {
        const std::vector<Side>& faces = positive ? highs : lows;
        const std::vector<Side>& facing = positive ? lows : highs;
        size_t from = 0, to = 0;
        for (const Side& face : faces) {
            const float plane = face.at;
            while (from < facing.size() && facing[from].at - plane < -kTouch) ++from;
            if (to < from) to = from;
            while (to < facing.size() && facing[to].at - plane <= kTouch) ++to;
            // Nothing covers a face that meets no side but its own box's.
            if (to - from <= 1 && (to == from || facing[from].box == face.box)) continue;
            const Extent& a = extents[face.box];
            if (!HasFace(a, axis)) continue;
            touching.clear();
            for (size_t k = from; k < to; ++k)
                if (facing[k].box != face.box) touching.push_back(facing[k].box);
            // Summed in the boxes' order, as the walk over every pair sums.
            std::sort(touching.begin(), touching.end());
            Hide(*boxes[face.box], a, axis, positive, touching, extents);
        }
    }
}

}  // namespace

void HideTouchingFaces(SceneObject& object) {
    const std::vector<BoxVisual*> boxes = object.GetComponents<BoxVisual>();
    std::vector<Extent> extents;
    extents.reserve(boxes.size());
    bool finite = true;
    for (const BoxVisual* box : boxes) {
        extents.push_back(ExtentOf(*box));
        finite = finite && Finite(extents.back());
    }
    // Infinities and NaNs break the order the sweep relies on.
    if (!finite) return HideByPairs(boxes, extents);
    std::vector<uint32_t> touching;
    for (int axis = 0; axis < 3; ++axis) Sweep(boxes, extents, axis, touching);
}

}  // namespace engine
