#pragma once

#include <vector>

#include "engine/core/vector2.h"
#include "game/play/input_script.h"

namespace engine {
class App;
class EventSystem;
}  // namespace engine

namespace game {

/// Plays an input script with one finger, through the app's pointer dispatch: each action lands
/// on the centre of its object's rectangle, so a locked or transparent button behaves as it does
/// under a real finger. Call BeforeFrame before every frame: the actions due by then are
/// recorded and reach their handlers in that very frame.
class InputPlayer {
public:
    InputPlayer(engine::App& app, std::vector<InputAction> actions);

    /// Records the finger's moves due at the app's current game time.
    void BeforeFrame();
    /// True once every action, drags included, has been played out.
    bool Done() const;

private:
    void Begin(const InputAction& action, double now);
    bool TargetCentre(const InputAction& action, engine::Vector2& centre) const;
    void Lift();

    engine::App& app_;
    engine::EventSystem& events_;
    std::vector<InputAction> actions_;
    size_t next_ = 0;

    bool down_ = false;
    engine::Vector2 at_;
    bool liftNextFrame_ = false;  // a tap: pressed for one frame
    // The drag in progress, if any.
    bool dragging_ = false;
    engine::Vector2 dragFrom_;
    engine::Vector2 dragDelta_;
    double dragStart_ = 0.0;
    double dragDuration_ = 0.0;
};

}  // namespace game
