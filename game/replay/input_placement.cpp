/*
 * Converts a screen point to a named element with a relative position, and back again. PlaceOf
 * walks up from the element hit until a name is unique, then solves for the fractions across and
 * down its rectangle. PointOf finds the element by that name and applies the fractions to its
 * present corners, so the element may have moved or changed size in between. Both fall back to
 * fractions of the whole screen.
 */
#include "game/replay/input_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

constexpr float kSteps = 65535.0f;

uint16_t Quantise(float t) {
    // Clamping first keeps a point outside the rectangle from wrapping round in 16 bits.
    return static_cast<uint16_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * kSteps));
}

// Pulled a thousandth of the way towards the middle: inside, however the edges round.
float Unquantise(uint16_t q) {
    // So 0 comes back as 0.0005 and 65535 as 0.9995.
    return 0.5f + (static_cast<float>(q) / kSteps - 0.5f) * 0.999f;
}

size_t Named(const engine::Scene& scene, std::string_view name) {
    size_t n = 0;
    for (const auto& object : scene.Objects())
        if (object->Name() == name) ++n;
    return n;
}

bool Unique(engine::App& app, std::string_view name) {
    if (name.empty()) return false;
    // Both scenes count, since Find searches both and would stop at the active scene's match.
    const size_t n = (app.ActiveScene() ? Named(*app.ActiveScene(), name) : 0) +
                     Named(app.PersistentScene(), name);
    return n == 1;
}

engine::SceneObject* Find(engine::App& app, std::string_view name) {
    engine::SceneObject* object = app.ActiveScene() ? app.ActiveScene()->Find(name) : nullptr;
    return object ? object : app.PersistentScene().Find(name);
}

}  // namespace

InputPlace PlaceOf(engine::App& app, engine::UiSystem& ui, engine::Vector2 p) {
    for (const engine::RectTransform* rect = ui.Raycast(p); rect; rect = rect->Parent()) {
        if (!Unique(app, rect->Object().Name())) continue;
        // Corners: lower-left, upper-left, upper-right, lower-right; across and down from the
        // upper-left one, whatever turn or scale the element has.
        const auto c = rect->ScreenCorners();
        const engine::Vector2 across = c[2] - c[1];
        const engine::Vector2 down = c[0] - c[1];
        // Solves d = across * u + down * v by Cramer's rule. With across (200, 0), down (0, -100)
        // and d (50, -25), det is -20000 and both fractions are 0.25, stored as 16384.
        const float det = across.x * down.y - across.y * down.x;
        // A rectangle with almost no area cannot be divided by, so its parent is tried.
        if (std::abs(det) < 1e-6f) continue;
        const engine::Vector2 d = p - c[1];
        return {rect->Object().Name(), Quantise((d.x * down.y - d.y * down.x) / det),
                Quantise((across.x * d.y - across.y * d.x) / det)};
    }
    // The size is raised to at least 1 below, so an empty screen never divides by zero.
    const engine::Vector2Int screen = ui.ScreenSize();
    return {{},
            Quantise(p.x / static_cast<float>(std::max(screen.x, 1))),
            Quantise(p.y / static_cast<float>(std::max(screen.y, 1)))};
}

engine::Vector2 PointOf(engine::App& app, engine::UiSystem& ui, std::string_view element,
                        uint16_t u, uint16_t v) {
    const float across = Unquantise(u);
    const float down = Unquantise(v);
    const engine::SceneObject* object = element.empty() ? nullptr : Find(app, element);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) {
        // The corners must come from the current layout, so it is updated before they are read.
        ui.UpdateLayouts();
        const auto c = rect->ScreenCorners();
        return c[1] + (c[2] - c[1]) * across + (c[0] - c[1]) * down;
    }
    const engine::Vector2Int screen = ui.ScreenSize();
    return {static_cast<float>(screen.x) * across, static_cast<float>(screen.y) * down};
}

}  // namespace game
