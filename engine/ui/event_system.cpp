/*
 * Queues raw pointer input, then replays it in order as handler calls on components. Down, move
 * and up are raycast to an element, HandlerAbove climbs from there to an object with a suitable
 * handler, and Send calls the handlers on it. The press, drag and hover pointers persist between
 * inputs, so Forget has to clear them when a RectTransform goes away, even in the middle of a
 * dispatch.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/begin_drag_handler.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/end_drag_handler.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_enter_handler.h"
#include "engine/ui/pointer_exit_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_traits.h"

namespace engine {
namespace {

// The first element from rect upwards whose object has an enabled handler of kind H.
template <class H>
RectTransform* HandlerAbove(UiSystem& ui, RectTransform* rect) {
    // The trait bits rule an object out early; the component loop then confirms a handler that is
    // enabled. An object whose handlers are all disabled is passed over in favour of an ancestor.
    for (; rect; rect = rect->Parent()) {
        if (!(UiTraits::Of(*rect) & UiTraits::Bit<H>())) continue;
        for (const auto& c : rect->Object().Components())
            if ((ui.KindsOf(*c) & UiTraits::Bit<H>()) && c->IsActiveAndEnabled()) return rect;
    }
    return nullptr;
}

bool Contains(const std::vector<RectTransform*>& list, const RectTransform* rect) {
    return std::find(list.begin(), list.end(), rect) != list.end();
}

}  // namespace

EventSystem::EventSystem(App& app) : app_(app), ui_(app.Service<UiSystem>()) {
    ui_.SetEventSystem(this);
    hook_ = app_.AddFrameHook(FramePhase::Input, [this] { Dispatch(); });
}

// Services go after every component, so no RectTransform can reach the UiSystem's pointer to
// this one any more; the UiSystem itself may already be gone and is left alone.
EventSystem::~EventSystem() {
    app_.RemoveFrameHook(hook_);
}

void EventSystem::PointerDown(float x, float y) {
    queue_.push_back({Kind::Down, {x, y}});
}
void EventSystem::PointerUp(float x, float y) {
    queue_.push_back({Kind::Up, {x, y}});
}
void EventSystem::PointerMove(float x, float y) {
    queue_.push_back({Kind::Move, {x, y}});
}
void EventSystem::PointerLeave() {
    queue_.push_back({Kind::Leave, position_});
}

void EventSystem::Dispatch() {
    if (!dispatching_.empty() || queue_.empty()) return;  // not re-entered from a handler
    // Input recorded by handlers lands in the emptied queue_ and waits for the next Dispatch.
    // dispatching_ stays non-empty until the loop ends, which is what makes the re-entry test
    // above work.
    std::swap(queue_, dispatching_);
    for (size_t i = 0; i < dispatching_.size(); ++i) {
        const Input input = dispatching_[i];
        if (observer_) observer_->OnInput(input.kind, input.position);
        switch (input.kind) {
            case Kind::Down:
                OnDown(input.position);
                break;
            case Kind::Up:
                OnUp(input.position);
                break;
            case Kind::Move:
                OnMove(input.position);
                break;
            case Kind::Leave:
                UpdateHover(nullptr);
                break;
        }
    }
    dispatching_.clear();
}

// Handlers receive the shared event_, so callers must update it first. The enabled state is tested
// as each component is reached, so one disabled by an earlier handler is skipped.
template <class H, class Call>
void EventSystem::Send(RectTransform* target, const char* hook, Call call) {
    if (!target || !(UiTraits::Of(*target) & UiTraits::Bit<H>())) return;
    // Handlers may add components: index, re-reading the size.
    const auto& components = target->Object().Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!(ui_.KindsOf(*c) & UiTraits::Bit<H>()) || !c->IsActiveAndEnabled()) continue;
        // Component does not derive from the handler interfaces, so a dynamic_cast is needed to
        // cross over; the kind bit tested above is why the result is used without a null test.
        auto* handler = dynamic_cast<H*>(c);
        app_.Guarded(c, hook, [&] { (handler->*call)(event_); });
    }
}

void EventSystem::MoveTo(Vector2 p) {
    // The delta needs the old position_, so it is taken before the overwrite.
    event_.delta = p - position_;
    event_.position = p;
    position_ = p;
}

void EventSystem::OnDown(Vector2 p) {
    if (down_) OnUp(position_);  // a second press without a release ends the first
    MoveTo(p);
    RectTransform* hit = ui_.Raycast(p);
    UpdateHover(hit);
    down_ = true;
    event_.pressPosition = p;
    event_.dragging = false;
    press_ = HandlerAbove<PointerDownHandler>(ui_, hit);
    // The first search runs all the way up, so an ancestor's down handler wins over a nearer
    // object that only handles clicks.
    if (!press_) press_ = HandlerAbove<PointerClickHandler>(ui_, hit);
    drag_ = HandlerAbove<DragHandler>(ui_, hit);
    Send<PointerDownHandler>(press_, "OnPointerDown", &PointerDownHandler::OnPointerDown);
}

void EventSystem::OnMove(Vector2 p) {
    MoveTo(p);
    UpdateHover(ui_.Raycast(p));
    if (!down_) return;
    // Measured from the press, not the previous move, so slow movement adds up. With a threshold
    // of 10, a travel of (6, 8) is exactly 10 and starts no drag, while (8, 8) does.
    const Vector2 travel = p - event_.pressPosition;
    if (drag_ && !event_.dragging && std::hypot(travel.x, travel.y) > dragThreshold) {
        event_.dragging = true;
        // The drag takes the press over: the pressed element is released without a click.
        if (press_ != drag_) {
            // Cleared before the call, so the later OnUp sends this object neither a second up nor
            // a click.
            RectTransform* pressed = std::exchange(press_, nullptr);
            Send<PointerUpHandler>(pressed, "OnPointerUp", &PointerUpHandler::OnPointerUp);
        }
        Send<BeginDragHandler>(drag_, "OnBeginDrag", &BeginDragHandler::OnBeginDrag);
    }
    if (event_.dragging) Send<DragHandler>(drag_, "OnDrag", &DragHandler::OnDrag);
}

void EventSystem::OnUp(Vector2 p) {
    MoveTo(p);
    if (!down_) return;
    down_ = false;
    RectTransform* clickTarget = HandlerAbove<PointerClickHandler>(ui_, ui_.Raycast(p));
    // press_ and drag_ stay set while their handlers run, so that Forget can clear them.
    Send<PointerUpHandler>(press_, "OnPointerUp", &PointerUpHandler::OnPointerUp);
    // An object both pressed and dragged keeps press_, so releasing over it sends up, click and
    // then end drag.
    if (press_ && press_ == clickTarget)
        Send<PointerClickHandler>(press_, "OnPointerClick", &PointerClickHandler::OnPointerClick);
    press_ = nullptr;
    if (event_.dragging) Send<EndDragHandler>(drag_, "OnEndDrag", &EndDragHandler::OnEndDrag);
    drag_ = nullptr;
    event_.dragging = false;
    UpdateHover(ui_.Raycast(p));
}

void EventSystem::UpdateHover(RectTransform* hit) {
    scratch_.clear();
    // The whole ancestor chain counts as hovered, so moving between two siblings sends their
    // shared parent neither exit nor enter.
    for (RectTransform* r = hit; r; r = r->Parent()) scratch_.push_back(r);
    // Exits deepest first, then enters deepest first; Forget may blank entries of either list.
    for (size_t i = 0; i < hovered_.size(); ++i) {
        RectTransform* left = hovered_[i];
        if (!left || Contains(scratch_, left)) continue;
        hovered_[i] = nullptr;
        Send<PointerExitHandler>(left, "OnPointerExit", &PointerExitHandler::OnPointerExit);
    }
    for (size_t i = 0; i < scratch_.size(); ++i) {
        RectTransform* entered = scratch_[i];
        if (entered && !Contains(hovered_, entered))
            Send<PointerEnterHandler>(entered, "OnPointerEnter",
                                      &PointerEnterHandler::OnPointerEnter);
    }
    // Blanked entries are erased only now, because erasing inside the loops would shift the
    // indices they run on.
    hovered_.swap(scratch_);
    std::erase(hovered_, nullptr);
}

void EventSystem::Forget(const RectTransform& rect) {
    if (press_ == &rect) press_ = nullptr;
    if (drag_ == &rect) drag_ = nullptr;
    for (RectTransform*& r : hovered_)
        if (r == &rect) r = nullptr;
    for (RectTransform*& r : scratch_)
        if (r == &rect) r = nullptr;
}

}  // namespace engine
