#pragma once

#include <cstdint>

namespace engine {

class BeginDragHandler;
class Component;
class DragHandler;
class EndDragHandler;
class PointerClickHandler;
class PointerDownHandler;
class PointerEnterHandler;
class PointerExitHandler;
class PointerUpHandler;
class RectTransform;

/// Which UI kinds the components of an element's object are. Hit tests and event dispatch ask
/// this before looking at components one by one, which takes a costly cast per component.
struct UiTraits {
    enum : uint32_t {
        kGraphic = 1u << 0,
        kPointerHandler = 1u << 1,
        kDown = 1u << 2,
        kUp = 1u << 3,
        kClick = 1u << 4,
        kEnter = 1u << 5,
        kExit = 1u << 6,
        kBeginDrag = 1u << 7,
        kDrag = 1u << 8,
        kEndDrag = 1u << 9,
        kCanvasGroup = 1u << 10,
    };

    /// The kinds present among the object's components (enabled or not), cached on the element
    /// until a component is added or removed.
    static uint32_t Of(const RectTransform& rect);
    /// The kinds one component is, enabled or not: they depend on its type alone.
    static uint32_t OfComponent(const Component& component);

    template <class H>
    static constexpr uint32_t Bit();
};

template <>
constexpr uint32_t UiTraits::Bit<PointerDownHandler>() {
    return kDown;
}
template <>
constexpr uint32_t UiTraits::Bit<PointerUpHandler>() {
    return kUp;
}
template <>
constexpr uint32_t UiTraits::Bit<PointerClickHandler>() {
    return kClick;
}
template <>
constexpr uint32_t UiTraits::Bit<PointerEnterHandler>() {
    return kEnter;
}
template <>
constexpr uint32_t UiTraits::Bit<PointerExitHandler>() {
    return kExit;
}
template <>
constexpr uint32_t UiTraits::Bit<BeginDragHandler>() {
    return kBeginDrag;
}
template <>
constexpr uint32_t UiTraits::Bit<DragHandler>() {
    return kDrag;
}
template <>
constexpr uint32_t UiTraits::Bit<EndDragHandler>() {
    return kEndDrag;
}

}  // namespace engine
