#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/scene.h"
#include "engine/core/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::ui {

/// Where a UI element sits in its parent: anchors, pivot, offset and size in canvas units
/// (the reference canvas is 1080 x 2340).
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size{100.0f, 100.0f};

    /// Centred on an anchor point of the parent, at an offset, with a fixed size.
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return {anchor, anchor, {0.5f, 0.5f}, position, size};
    }
    /// Stretched over the whole parent.
    static Place Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}}; }
};

/// A root canvas with its scaler, matching the reference resolution.
engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);

/// An empty UI element under parent.
engine::SceneObject& MakeElement(engine::SceneObject& parent, const std::string& name,
                                 const Place& place);

/// A flat coloured rectangle.
engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, const Place& place,
                         engine::Color color);

/// A text element.
engine::Text& MakeText(engine::SceneObject& parent, const std::string& name, const Place& place,
                       const std::string& text, float fontSize, engine::TextAnchor alignment,
                       engine::Color color);

/// A button: a coloured plate that takes the pointer, with a centred label.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const Place& place,
                           const std::string& label, engine::Color plate);

}  // namespace game::ui
