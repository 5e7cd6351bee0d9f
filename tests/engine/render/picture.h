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
#include "engine/render/screen_vertex.h"
#include "engine/render/view_projection.h"
#include "engine/render/world_look.h"

namespace engine::testing {

/// What a picture shows at a point: the colour of the last triangle covering it, blended from
/// its corners; nothing where no triangle lies.
inline std::optional<Color> ColorAt(std::span<const ScreenVertex> triangles, Vector2 p) {
    std::optional<Color> seen;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position;
        const Vector2 b = triangles[i + 1].position;
        const Vector2 c = triangles[i + 2].position;
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (area == 0.0f) continue;
        const float wb = ((p.x - a.x) * (c.y - a.y) - (p.y - a.y) * (c.x - a.x)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
        const float wa = 1.0f - wb - wc;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        auto mix = [&](float Color::*channel) {
            return triangles[i].color.*channel * wa + triangles[i + 1].color.*channel * wb +
                   triangles[i + 2].color.*channel * wc;
        };
        seen = Color{mix(&Color::r), mix(&Color::g), mix(&Color::b), mix(&Color::a)};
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

    std::span<const ScreenVertex> Paint(const ViewProjection& view) {
        painter_.Paint(app().Service<BoxVisuals>().Live(), view, look_);
        return painter_.Triangles();
    }

    HeadlessDriver driver_;
    WorldLook look_ = WorldLook::Flat();
    FacePainter painter_;
};

}  // namespace engine::testing
