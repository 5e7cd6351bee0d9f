#pragma once

#include <span>
#include <vector>

#include "engine/core/app_service.h"
#include "engine/core/callback_list.h"
#include "engine/core/kinds_by_type.h"
#include "engine/core/vector2.h"
#include "engine/ui/ui_traits.h"

namespace engine {

class App;
class Canvas;
class EventSystem;
class RectTransform;

/// The app's user-interface model: the screen size, the enabled root canvases, layout upkeep
/// and the pointer hit test. The renderer draws from it: UpdateLayouts, then each canvas of
/// Canvases() depth-first over active objects, children after (over) their parent and later
/// siblings over earlier ones, each Graphic faded by CanvasGroup::AlphaAt its object.
class UiSystem : public AppService {
public:
    static constexpr Vector2Int kDefaultScreenSize{1080, 2340};

    explicit UiSystem(App&) {}

    /// The screen (or window) size in pixels.
    void SetScreenSize(int width, int height);
    Vector2Int ScreenSize() const { return screen_; }
    /// Called by SetScreenSize when the size is a new one, after it is stored.
    CallbackList<> onScreenSizeChanged;

    /// The control that the keyboard would press, which the renderer outlines; nullptr for none.
    /// Dropped when its element goes away or becomes inactive.
    void SetFocus(const RectTransform* rect) { focus_ = rect; }
    const RectTransform* Focus() const { return focus_; }

    /// Enabled root canvases, bottom first.
    std::span<Canvas* const> Canvases();

    /// Asks for a layout rebuild before the next hit test or drawing.
    void MarkLayoutDirty() { layoutDirty_ = true; }
    bool LayoutDirty() const { return layoutDirty_; }
    /// Rebuilds the layout groups under every canvas if anything changed since the last time.
    void UpdateLayouts();

    /// The top-most element under a screen point that takes pointer input, or nullptr; layouts
    /// are brought up to date first. An element takes input when it is on an active object of a
    /// canvas, carries a raycast target (an enabled Graphic with raycastTarget) or a pointer
    /// handler, no canvas group above it stops blocking raycasts, and the point lies on its
    /// rectangle. Transparent elements are hit too.
    RectTransform* Raycast(Vector2 screenPoint);

    /// Called by a root Canvas when it is enabled and disabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// A RectTransform is going away or inactive: layouts change and the pointer forgets it.
    void Forget(RectTransform& rect);
    /// UiTraits::OfComponent, remembered by component type.
    uint32_t KindsOf(const Component& component) { return kinds_.Of(component); }
    /// Set by the EventSystem when it is made; both live as long as the app.
    void SetEventSystem(EventSystem* events) { events_ = events; }

private:
    // canvasPoint is the pointer in the units of the canvas being searched.
    RectTransform* RaycastBelow(RectTransform& rect, Vector2 canvasPoint);
    bool TakesPointer(const RectTransform& rect);

    Vector2Int screen_ = kDefaultScreenSize;
    std::vector<Canvas*> canvases_;
    EventSystem* events_ = nullptr;
    const RectTransform* focus_ = nullptr;
    bool layoutDirty_ = true;
    KindsByType<&UiTraits::OfComponent> kinds_;  // hit tests ask about every element
};

}  // namespace engine
