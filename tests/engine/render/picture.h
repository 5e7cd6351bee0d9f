#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <span>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/render/box_visual.h"
#include "engine/render/box_visuals.h"
#include "engine/render/face_painter.h"
#include "engine/render/screen_polygons.h"
#include "engine/render/view_projection.h"
#include "engine/render/world_look.h"

namespace engine::testing {

/// What a picture shows at a point: the colour of the last polygon covering it; nothing where
/// no polygon lies.
inline std::optional<Color> ColorAt(const ScreenPolygons& picture, Vector2 p) {
    std::optional<Color> seen;
    for (const ScreenPolygons::Polygon& polygon : picture.Polygons()) {
        const std::span<const Vector2> c = picture.CornersOf(polygon);
        // Inside a convex polygon the point lies on the same side of every edge.
        bool left = false;
        bool right = false;
        for (size_t i = 0; i < c.size(); ++i) {
            const Vector2 a = c[i];
            const Vector2 b = c[(i + 1) % c.size()];
            const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            left = left || side > 0.0f;
            right = right || side < 0.0f;
        }
        if (!(left && right)) seen = polygon.color;
    }
    return seen;
}

/// The point shows this colour, each channel within the tolerance.
inline ::testing::AssertionResult Shows(std::optional<Color> seen, Color want,
                                        float tolerance = 1e-3f) {
    if (!seen) return ::testing::AssertionFailure() << "nothing is drawn there";
    const bool near = std::fabs(seen->r - want.r) <= tolerance &&
                      std::fabs(seen->g - want.g) <= tolerance &&
                      std::fabs(seen->b - want.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "drawn (" << seen->r << ", " << seen->g << ", " << seen->b << "), wanted (" << want.r
           << ", " << want.g << ", " << want.b << ")";
}

/// A running scene of boxes painted onto a 100 x 200 portrait view, flat-lit unless a test
/// changes the look.
class PainterTest : public ::testing::Test {
public:
    static constexpr Vector2 kViewport{100.0f, 200.0f};
    static constexpr Vector2 kCentre{50.0f, 100.0f};
    static constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    /// A view of the portrait viewport; 90 degrees makes 100 pixels per unit at depth 1.
    static ViewProjection View(Vector3 eye = {}, Quaternion rotation = Quaternion::Identity(),
                               float fov = 90.0f) {
        return ViewProjection(eye, rotation, fov, kViewport);
    }

protected:
    PainterTest() : driver_(0.25f) {
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
    }

    App& app() { return driver_.GetApp(); }
    SceneObject& Create(const char* name, SceneObject* parent = nullptr) {
        return app().ActiveScene()->CreateObject(name, parent);
    }
    /// A box centred on a new object at position (local to the parent, if any).
    BoxVisual& Box(Vector3 position, Vector3 size, Color color, SceneObject* parent = nullptr) {
        SceneObject& object = Create("Box", parent);
        object.GetTransform().SetLocalPosition(position);
        auto& box = object.AddComponent<BoxVisual>();
        box.size = size;
        box.color = color;
        return box;
    }

    const ScreenPolygons& Paint(const ViewProjection& view) {
        painter_.Paint(app().Service<BoxVisuals>().Live(), view, look_);
        return painter_.Polygons();
    }

    HeadlessDriver driver_;
    WorldLook look_ = WorldLook::Flat();
    FacePainter painter_;
};

}  // namespace engine::testing
