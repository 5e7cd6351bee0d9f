#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vector3.h"

namespace engine {

/// A solid coloured box drawn in its object's world pose: centred at `center` in the object's
/// space and `size` long along the object's axes (scaled and turned with the object). An object
/// may carry several. While enabled on an active object it is one of the app's BoxVisuals.
class BoxVisual final : public Component {
public:
    Vector3 center;
    Vector3 size = Vector3::One();
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Boxes of a lower order are drawn under every box of a higher one, whatever the distance
    /// (paint on a road, the road on the water); within one order nearer faces cover farther ones.
    int sortingOrder = 0;
    /// Faces never drawn, one bit each (FaceBit): those that lie flat against other boxes.
    uint8_t hiddenFaces = 0;

    /// The bit of the face across the axis (0 x, 1 y, 2 z) on its positive or negative side.
    static constexpr uint8_t FaceBit(int axis, bool positive) {
        return static_cast<uint8_t>(1u << (2 * axis + (positive ? 1 : 0)));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BoxVisuals;
    size_t liveSlot_ = 0;  // where BoxVisuals holds it while it is live
};

}  // namespace engine
