/*
 * Sums up the UI kinds among an object's components as a bit mask, so that hit tests can pass over
 * most casts. Of keeps the mask on the RectTransform and computes it again when the object's
 * components version moves on.
 */
#include "engine/ui/ui_traits.h"

#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/ui/begin_drag_handler.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/end_drag_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_enter_handler.h"
#include "engine/ui/pointer_exit_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class H>
uint32_t BitIf(const Component* c) {
    // The handler interfaces are not bases of Component, so reaching one from a Component pointer
    // takes a dynamic cast.
    return dynamic_cast<const H*>(c) ? UiTraits::Bit<H>() : 0u;
}

uint32_t Compute(const SceneObject& object) {
    uint32_t traits = 0;
    // Disabled components count too, so a set bit means only that the kind is present; callers
    // check Enabled() themselves.
    for (const auto& component : object.Components()) traits |= UiTraits::OfComponent(*component);
    return traits;
}

}  // namespace

uint32_t UiTraits::OfComponent(const Component& component) {
    const Component* c = &component;
    if (typeid(*c) == typeid(CanvasGroup)) return kCanvasGroup;  // final: nothing derives from it
    const uint32_t graphic = dynamic_cast<const Graphic*>(c) ? kGraphic : 0u;
    // Testing the shared base first spares components without it the eight casts below.
    if (!dynamic_cast<const PointerHandler*>(c)) return graphic;
    return graphic | kPointerHandler | BitIf<PointerDownHandler>(c) | BitIf<PointerUpHandler>(c) |
           BitIf<PointerClickHandler>(c) | BitIf<PointerEnterHandler>(c) |
           BitIf<PointerExitHandler>(c) | BitIf<BeginDragHandler>(c) | BitIf<DragHandler>(c) |
           BitIf<EndDragHandler>(c);
}

uint32_t UiTraits::Of(const RectTransform& rect) {
    const SceneObject& object = rect.Object();
    // The version alone is not enough: traitsVersion_ starts at 0, which could match the object's
    // before anything was computed.
    if (rect.traitsVersion_ != object.ComponentsVersion() || !rect.traitsKnown_) {
        rect.traits_ = Compute(object);
        rect.traitsVersion_ = object.ComponentsVersion();
        rect.traitsKnown_ = true;
    }
    return rect.traits_;
}

}  // namespace engine
