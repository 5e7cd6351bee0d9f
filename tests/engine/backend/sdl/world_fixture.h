#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/render/box_visual.h"
#include "engine/render/view_projection.h"
#include "engine/render/world_look.h"
#include "sdl_fixture.h"

namespace engine::testing {

/// The 200 x 200 window with a camera at the origin looking along +z with a field of view of
/// 90 degrees: 100 pixels per unit at a depth of 1, so a box of size 2 whose near face is 9
/// units away covers 100 / 9 pixels either side of the centre. Faces show their own colours;
/// the camera sits at ground level, where everything behind the boxes is the sky's one colour.
class WorldTest : public SdlTest {
public:
    static constexpr Color kSky{0.3f, 0.6f, 0.9f, 1.0f};
    static constexpr float kNearFace = 100.0f / 9.0f;

protected:
    WorldTest() {
        WorldLook& look = driver_.World().look;
        look = WorldLook::Flat();
        look.skyTop = kSky;
        look.skyHorizon = kSky;
        camera_ = &Create("Camera").AddComponent<Camera>();
        camera_->fieldOfView = 90.0f;
    }

    /// A box centred on a new object at position.
    BoxVisual& Solid(Vector3 position, Vector3 size, Color color) {
        SceneObject& object = Create("Box");
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<BoxVisual>();
        box.size = size;
        box.color = color;
        return box;
    }

    /// Where the camera shows a world point, in pixels.
    Vector2 Project(Vector3 world) const {
        const ViewProjection view(camera_->Position(), camera_->Rotation(), camera_->fieldOfView,
                                  {kSize, kSize});
        return view.ToScreen(view.ToView(world));
    }
    /// The drawn pixel under a screen point (pixels from the top-left corner).
    static PixelImage::Pixel At(const PixelImage& image, float x, float y) {
        return image.At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    }
    /// No pixel of the frame within tolerance of the colour.
    static bool Nowhere(const PixelImage& image, Color color) {
        for (const PixelImage::Pixel& p : image.pixels)
            if (Near(p, color, 8)) return false;
        return true;
    }

    Camera* camera_ = nullptr;
};

}  // namespace engine::testing
