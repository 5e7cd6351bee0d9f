#include "engine/render/touching_faces.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

void HideTouchingFaces(SceneObject& object) {
    const std::vector<BoxVisual*> boxes = object.GetComponents<BoxVisual>();
    std::vector<Extent> extents;
    extents.reserve(boxes.size());
    for (const BoxVisual* box : boxes) extents.push_back(ExtentOf(*box));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Extent& a = extents[i];
        for (int axis = 0; axis < 3; ++axis) {
            const float faceArea = SharedArea(a, a, axis);
            if (faceArea <= 0.0f) continue;
            for (const bool positive : {false, true}) {
                const float plane = Along(positive ? a.high : a.low, axis);
                // Boxes do not overlap, so the pieces covering a face add up without counting
                // any part twice.
                float covered = 0.0f;
                for (size_t j = 0; j < boxes.size(); ++j) {
                    const Extent& b = extents[j];
                    const float facing = Along(positive ? b.low : b.high, axis);
                    if (j == i || std::fabs(facing - plane) > kTouch) continue;
                    covered += SharedArea(a, b, axis);
                }
                if (covered >= faceArea * (1.0f - kTouch))
                    boxes[i]->hiddenFaces |= BoxVisual::FaceBit(axis, positive);
            }
        }
    }
}

}  // namespace engine
