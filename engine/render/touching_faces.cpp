#include "engine/render/touching_faces.h"

#include <algorithm>
#include <array>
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
    // The boxes that face a plane are found by binary search over their sides sorted by
    // coordinate: a rounded difference grows with the coordinate, so the sides within kTouch of
    // a plane are one run. Infinities and NaNs break that order; they take the plain walk.
    std::array<std::array<std::vector<Side>, 2>, 3> sides;
    if (finite)
        for (int axis = 0; axis < 3; ++axis)
            for (const bool high : {false, true})
                sides[axis][high] = SortedSides(extents, axis, high);
    std::vector<uint32_t> touching;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Extent& a = extents[i];
        for (int axis = 0; axis < 3; ++axis) {
            const float faceArea = SharedArea(a, a, axis);
            if (faceArea <= 0.0f) continue;
            for (const bool positive : {false, true}) {
                const float plane = Along(positive ? a.high : a.low, axis);
                touching.clear();
                if (finite) {
                    // A positive face meets the low sides of the boxes beyond it.
                    const std::vector<Side>& facing = sides[axis][!positive];
                    auto from =
                        std::partition_point(facing.begin(), facing.end(),
                                             [&](const Side& s) { return s.at - plane < -kTouch; });
                    auto to = std::partition_point(
                        from, facing.end(), [&](const Side& s) { return s.at - plane <= kTouch; });
                    for (auto s = from; s != to; ++s)
                        if (s->box != i) touching.push_back(s->box);
                    // Summed in the boxes' order, as the walk over all of them sums.
                    std::sort(touching.begin(), touching.end());
                } else {
                    for (size_t j = 0; j < boxes.size(); ++j) {
                        const float facing =
                            Along(positive ? extents[j].low : extents[j].high, axis);
                        if (j != i && !(std::fabs(facing - plane) > kTouch))
                            touching.push_back(static_cast<uint32_t>(j));
                    }
                }
                // Boxes do not overlap, so the pieces covering a face add up without counting
                // any part twice.
                float covered = 0.0f;
                for (const uint32_t j : touching) covered += SharedArea(a, extents[j], axis);
                if (covered >= faceArea * (1.0f - kTouch))
                    boxes[i]->hiddenFaces |= BoxVisual::FaceBit(axis, positive);
            }
        }
    }
}

}  // namespace engine
