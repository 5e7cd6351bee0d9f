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
/// countdown, the upshift after the launch, so a press is one shift); Enter, and Space outside
/// the race, taps the focused control (the stage strip, an open race, back, next, retry, a
/// dialogue answer...); Left, Right and Tab move the focus among the controls that a tap would
/// reach. From the first of these keys on the focus is outlined (UiSystem::SetFocus). A screen's
/// first stop is the next race after a win (retry after a loss), and on the race grid the first
/// race not yet won.
///
/// Escape and a phone's back key (Back) go one screen back, through the screen's own way back
/// where it has one: a question's NO or CANCEL, the slip's CLOSE, the grid's BACK, the results'
/// RACES. A race goes to the race grid, another scene to the menu, and the stage card asks
/// before the game ends.
class KeyboardControls {
public:
    explicit KeyboardControls(engine::App& app);

    /// A key went down or up (SDL's key names).
    void OnKey(std::string_view key, bool down);
    /// Escape or the back key went down.
    void Back();
    /// Call before each frame: shows the focus and lifts the finger of a tap made in the frame
    /// before.
    void BeforeFrame();

    /// The control Enter would tap now, or nullptr when there is none.
    engine::SceneObject* Focused();

private:
    void Press(const engine::SceneObject& target);
    void Tap(const engine::SceneObject& target);
    void TapFocused();
    void Lift();
    void MoveFocus(int step);

    engine::App& app_;
    engine::EventSystem& events_;
    bool down_ = false;
    bool liftNextFrame_ = false;
    bool outlined_ = false;
    int64_t tapFrame_ = -1;  // frames run when the tap went down
    engine::Vector2 at_;
    const engine::SceneObject* focus_ = nullptr;
};

}  // namespace game
