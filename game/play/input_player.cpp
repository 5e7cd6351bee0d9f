/*
 * Plays a list of timed touch actions into the event system as a single finger. BeforeFrame, meant
 * to run once a frame, first carries on what an earlier frame began, a pending lift or a running
 * drag, and only then begins the actions that are due. Taps and drags therefore span several
 * frames and hold back whatever follows them. Actions run in list order, so one that is not due
 * yet also holds back those behind it.
 */
#include "game/play/input_player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/json_reader.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

// The names of the active objects a finger can act on: a rectangle and a pointer handler.
void AddTouchable(const engine::Scene& scene, std::vector<std::string>& names) {
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || !object->GetComponent<engine::RectTransform>())
            continue;
        for (const auto& component : object->Components())
            if (dynamic_cast<const engine::PointerHandler*>(component.get())) {
                // One handler is enough; stopping here lists the object once however many it has.
                names.push_back(object->Name());
                break;
            }
    }
}

}  // namespace

InputPlayer::InputPlayer(engine::App& app, std::vector<InputAction> actions)
    : app_(app), events_(app.Service<engine::EventSystem>()), actions_(std::move(actions)) {}

// A finger still held by a press does not count as unfinished: a script may end without a release.
bool InputPlayer::Done() const {
    return next_ == actions_.size() && !dragging_ && !liftNextFrame_;
}

void InputPlayer::BeforeFrame() {
    const double now = app_.GetTime().TimeSinceStart();
    // A tap goes down in one frame and up in the next, so the game sees a frame with the finger
    // down. The next action may still begin in this same frame.
    if (liftNextFrame_) {
        liftNextFrame_ = false;
        Lift();
    }
    if (dragging_) {
        // A drag of 0.5 s begun at 2.0 is halfway at 2.25. The limit of 1 makes a late frame end
        // exactly on the target, and a duration of 0 gets there in one step.
        const double t =
            dragDuration_ > 0.0 ? std::min(1.0, (now - dragStart_) / dragDuration_) : 1.0;
        const float f = static_cast<float>(t);
        at_ = {dragFrom_.x + dragDelta_.x * f, dragFrom_.y + dragDelta_.y * f};
        events_.PointerMove(at_.x, at_.y);
        if (t >= 1.0) {
            dragging_ = false;
            liftNextFrame_ = true;
        }
        return;  // one finger: later actions wait for the drag to end
    }
    // A tap or drag ends the loop through its flag, while presses, releases and skipped actions
    // let several run in one frame.
    while (next_ < actions_.size() && actions_[next_].seconds <= now && !dragging_ &&
           !liftNextFrame_)
        Begin(actions_[next_++], now);
}

bool InputPlayer::TargetCentre(const InputAction& action, engine::Vector2& centre) const {
    engine::SceneObject* object =
        app_.ActiveScene() ? app_.ActiveScene()->Find(action.target) : nullptr;
    // The persistent scene is asked only when the active one has no object of that name.
    if (!object) object = app_.PersistentScene().Find(action.target);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        std::string message = "input line ";
        message.append(std::to_string(action.line))
            .append(" at ")
            .append(engine::FormatFixed(action.seconds, 2));
        message.append(" s: no interface object named ").append(engine::Quoted(action.target));
        message.append(" in the running scenes; skipped");
        std::vector<std::string> names;
        if (app_.ActiveScene()) AddTouchable(*app_.ActiveScene(), names);
        AddTouchable(app_.PersistentScene(), names);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        message.append(names.empty() ? " (no object takes the pointer now"
                                     : " (objects to touch: ");
        for (size_t i = 0; i < names.size(); ++i) message.append(i ? ", " : "").append(names[i]);
        engine::Log::Warning(message.append(")"));
        return false;
    }
    // Brings the layout up to date first, so the centre is where the object stands now.
    app_.Service<engine::UiSystem>().UpdateLayouts();
    centre = rect->ScreenCenter();
    return true;
}

void InputPlayer::Begin(const InputAction& action, double now) {
    if (action.kind == InputAction::Kind::Release) {
        if (down_) Lift();
        return;
    }
    engine::Vector2 centre;
    // Comes before the lift, so an action without a target leaves a held finger down.
    if (!TargetCentre(action, centre)) return;
    if (down_) Lift();  // one finger: a new touch lifts the one before
    at_ = centre;
    // Each lift makes the pointer leave, so it has to be moved into place before it goes down.
    events_.PointerMove(at_.x, at_.y);
    events_.PointerDown(at_.x, at_.y);
    down_ = true;
    switch (action.kind) {
        case InputAction::Kind::Tap:
            liftNextFrame_ = true;
            break;
        case InputAction::Kind::Drag:
            dragging_ = true;
            dragFrom_ = centre;
            dragDelta_ = action.delta;
            dragStart_ = now;
            dragDuration_ = action.duration;
            break;
        // A press stays down until a release or the next touch. Releases have returned above.
        case InputAction::Kind::Press:
        case InputAction::Kind::Release:
            break;
    }
}

void InputPlayer::Lift() {
    // Goes up at the last point sent, which after a drag is its end.
    events_.PointerUp(at_.x, at_.y);
    events_.PointerLeave();
    down_ = false;
}

}  // namespace game
