#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/vector2.h"

namespace engine {
class App;
class EventSystem;
class SceneObject;
}  // namespace engine

namespace game {

/// The keyboard of a desktop player, turned into what a finger would do, through the same
/// pointer dispatch: Space or Up holds the drive button on screen (the throttle during the
/// countdown, the upshift after the launch, so a press is one shift); Enter taps the focused
/// control (the stage strip, an open race, next, retry, a dialogue answer...), Left, Right and
/// Tab move the focus among the controls that would take a tap.
class KeyboardControls {
public:
    explicit KeyboardControls(engine::App& app);

    /// A key went down or up (SDL's key names).
    void OnKey(std::string_view key, bool down);
    /// Call before each frame: lifts the finger of a tap made in the frame before.
    void BeforeFrame();

    /// The control Enter would tap now, or nullptr when there is none.
    engine::SceneObject* Focused();

private:
    void Press(const engine::SceneObject& target);
    void Lift();
    void MoveFocus(int step);

    engine::App& app_;
    engine::EventSystem& events_;
    bool down_ = false;
    bool liftNextFrame_ = false;
    int64_t tapFrame_ = -1;  // frames run when the tap went down
    engine::Vector2 at_;
    const engine::SceneObject* focus_ = nullptr;
};

}  // namespace game
