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

/// The least room a wide canvas gives, in canvas units: a screen is wide when this shows larger
/// than the portrait reference (1080 x 2340) does, so the wide places of a screen must fit in it,
/// around the centre or by the edges, as the window may be wider or taller still. At 844 x 390,
/// a phone held sideways, it is scaled by 0.38: a 32 unit label stays above 12 pixels.
inline constexpr engine::Vector2 kWideCanvas{2200.0f, 1000.0f};

/// Where a UI element sits in its parent: anchors, pivot, offset and size in canvas units
/// (the reference canvas is 1080 x 2340), and the scale it is drawn at about its pivot.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 scale{1.0f, 1.0f};

    /// Centred on an anchor point of the parent, at an offset, with a fixed size.
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return {anchor, anchor, {0.5f, 0.5f}, position, size};
    }
    /// Stretched over the whole parent.
    static Place Fill() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}}; }
    /// The same place drawn at a uniform scale.
    Place Scaled(float factor) const {
        Place scaled = *this;
        scaled.scale = {factor, factor};
        return scaled;
    }
};

/// A root canvas with its scaler, matching the reference resolution, wide in a window that
/// shows kWideCanvas larger.
engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);

/// An empty UI element under parent.
engine::SceneObject& MakeElement(engine::SceneObject& parent, const std::string& name,
                                 const Place& place);

/// Puts a UI element at a place.
void PutAt(engine::SceneObject& element, const Place& place);
/// The place a UI element sits at now.
Place PlaceOf(const engine::SceneObject& element);

/// Where the element sits while its canvas is wide; in a portrait one it keeps the place it has
/// now (so set a scale of its own first). It moves between the two as the window changes shape.
void PlaceWhenWide(engine::SceneObject& element, const Place& wide);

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
