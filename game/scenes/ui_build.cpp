/*
 * Builds interface objects in code: a canvas as the root, then elements under it, each placed
 * through a RectTransform. Images and texts start as a plain element that gains one component, and
 * a button is an image with a text child. The builders return references to what they added, so
 * callers can go on adjusting it. An element can also be given a second place for wide windows,
 * kept beside its ordinary one.
 */
#include "game/scenes/ui_build.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/ui/on_screen_resize_event_caller.h"
#include "framework/ui/ui_scale_match_to_aspect_ratio.h"
#include "game/scenes/wide_place.h"

namespace game::ui {

engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<engine::CanvasScaler>().SetWideResolution(kWideCanvas);
    // A wide or a tall screen scales the interface by the side that keeps it on screen, so the
    // whole reference canvas fits; a window that changes shape later (fullscreen, a desktop's
    // resize) chooses again. A window that shows the wide room larger takes it instead (see
    // PlaceWhenWide), so that a landscape or short window keeps the text legible.
    auto& match = object.AddComponent<framework::UIScaleMatchToAspectRatio>();
    // The listener holds a reference to the match component, so that component must live as long
    // as this event can fire; both sit on the same canvas object.
    object.AddComponent<framework::OnScreenResizeEventCaller>()._event.AddListener(
        [&match] { match.CalculateAndSetAspectRatio(); });
    return object;
}

engine::SceneObject& MakeElement(engine::SceneObject& parent, const std::string& name,
                                 const Place& place) {
    engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    PutAt(object, place);
    return object;
}

// Reuses the RectTransform if there is one and adds it otherwise, so this serves both a fresh
// object from MakeElement and a later move. Every field is overwritten, including pivot and scale.
void PutAt(engine::SceneObject& element, const Place& place) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) rect = &element.AddComponent<engine::RectTransform>();
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetAnchoredPosition(place.position);
    rect->SetSizeDelta(place.size);
    rect->SetLocalScale(place.scale);
}

engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, const Place& place,
                         engine::Color color) {
    auto& image = MakeElement(parent, name, place).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& MakeText(engine::SceneObject& parent, const std::string& name, const Place& place,
                       const std::string& text, float fontSize, engine::TextAnchor alignment,
                       engine::Color color) {
    auto& label = MakeElement(parent, name, place).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    label.color = color;
    return label;
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const Place& place,
                           const std::string& label, engine::Color plate) {
    engine::Image& image = MakeImage(parent, name, place, plate);
    auto& button = image.Object().AddComponent<engine::Button>();
    // The label is a child that fills the plate, so it follows the button's size and draws in
    // white whatever the plate's colour.
    MakeText(image.Object(), "Label", Place::Fill(), label, 64.0f, engine::TextAnchor::MiddleCenter,
             {1.0f, 1.0f, 1.0f, 1.0f});
    return button;
}

// The element must already have a RectTransform. The values follow the order of Place's fields.
Place PlaceOf(const engine::SceneObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    return {rect->AnchorMin(),        rect->AnchorMax(), rect->Pivot(),
            rect->AnchoredPosition(), rect->SizeDelta(), rect->LocalScale()};
}

void PlaceWhenWide(engine::SceneObject& element, const Place& wide) {
    // On a repeat call the rect may already hold the wide place, so the tall one is taken from the
    // component: calling with A and then B keeps the first tall place and swaps only A for B.
    if (auto* places = element.GetComponent<WidePlace>()) {
        places->Set(places->Tall(), wide);
        return;
    }
    element.AddComponent<WidePlace>().Set(PlaceOf(element), wide);
}

}  // namespace game::ui
