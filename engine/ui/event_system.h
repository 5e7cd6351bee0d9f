#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class RectTransform;
class UiSystem;

/// The app's pointer: input recorded between frames (PointerDown, PointerMove, ...) is
/// dispatched in order in FramePhase::Input of the next frame, after the layouts are brought up
/// to date. Positions are screen pixels, y down from the top-left corner.
///
/// A press goes to the first object from the hit element upwards with a down (or else a click)
/// handler; its release goes to the same object, wherever the pointer is, and is a click when
/// the element under the pointer at release leads to that same object. A press that moves more
/// than dragThreshold pixels begins a drag on the first object upwards with a drag handler; if
/// that is not the pressed object, the pressed object gets its up at once and no click.
/// Enter and exit follow the elements under the pointer and their ancestors. On a touch screen
/// a lifted finger is PointerUp followed by PointerLeave.
class EventSystem : public AppService {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    enum class InputKind : uint8_t { Down, Up, Move, Leave };
    /// Hears each input just before it is dispatched, in the frame that dispatches it, from
    /// whichever source recorded it (a recorder of replays, for one).
    class Observer {
    public:
        virtual ~Observer() = default;
        /// position is where the input lands (for Leave, where the pointer was).
        virtual void OnInput(InputKind kind, Vector2 position) = 0;
    };
    /// At most one observer (not owned); nullptr removes it.
    void SetObserver(Observer* observer) { observer_ = observer; }
    Observer* GetObserver() const { return observer_; }

    explicit EventSystem(App& app);
    ~EventSystem() override;

    float dragThreshold = kDefaultDragThreshold;

    void PointerDown(float x, float y);
    void PointerUp(float x, float y);
    void PointerMove(float x, float y);
    /// The pointer left the screen: every element under it gets its exit.
    void PointerLeave();

    /// Dispatches the recorded input now (the Input frame hook does the same).
    void Dispatch();

    /// The pointer's last dispatched position.
    Vector2 CurrentPosition() const { return position_; }
    bool IsPointerDown() const { return down_; }
    /// The object that received the current press, or nullptr.
    RectTransform* PressTarget() const { return press_; }

    /// Drops every reference to a RectTransform that is going away.
    void Forget(const RectTransform& rect);

private:
    using Kind = InputKind;
    struct Input {
        Kind kind;
        Vector2 position;
    };

    void OnDown(Vector2 p);
    void OnUp(Vector2 p);
    void OnMove(Vector2 p);
    void UpdateHover(RectTransform* hit);
    void MoveTo(Vector2 p);
    // Calls every enabled handler of kind H on the target's object.
    template <class H, class Call>
    void Send(RectTransform* target, const char* hook, Call call);

    App& app_;
    UiSystem& ui_;
    Observer* observer_ = nullptr;
    App::HookId hook_;
    std::vector<Input> queue_;
    std::vector<Input> dispatching_;  // swapped with queue_, so handlers may record more input
    Vector2 position_;
    PointerEventData event_;
    bool down_ = false;
    RectTransform* press_ = nullptr;
    RectTransform* drag_ = nullptr;
    // Elements the pointer is over, deepest first, and scratch space for enter/exit.
    std::vector<RectTransform*> hovered_;
    std::vector<RectTransform*> scratch_;
};

}  // namespace engine
