#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/ui/event_system.h"

union SDL_Event;

namespace engine {

class SdlWindow;

/// Turns SDL's events into the app's input: the mouse and the first finger on the screen are
/// the pointer (in drawable pixels), keys go to the key handler, Escape and the back key to the
/// back handler, and closing the window asks to quit (as Escape and the back key do without a
/// back handler). Game code maps keys to its own actions; nothing here knows them.
class SdlInput {
public:
    /// Receives SDL's name of a key ("Space", "Up", "A") when it goes down and when it comes up;
    /// auto-repeats are not passed on.
    using KeyHandler = std::function<void(std::string_view key, bool down)>;

    /// Receives the pointer's input instead of the app's pointer dispatch while it is set: for
    /// a run whose own input comes from elsewhere (a replay), which still watches the pointer.
    /// Positions are drawable pixels, as the dispatch would get them.
    using PointerHandler = std::function<void(EventSystem::InputKind kind, float x, float y)>;
    /// Called for Escape and the back key instead of asking to quit, while it is set.
    using BackHandler = std::function<void()>;

    /// Where the input goes: all of it can be swapped at once, for another app run in the same
    /// window for a while.
    struct Routing {
        EventSystem* events = nullptr;
        KeyHandler keys;
        PointerHandler pointer;
        BackHandler back;
    };

    /// Feeds the app's pointer; positions are scaled from the window to its drawable pixels.
    SdlInput(EventSystem& events, const SdlWindow& window);

    /// Replaces the key handler (an empty one drops keys).
    void SetKeyHandler(KeyHandler handler) { routing_.keys = std::move(handler); }
    void SetPointerHandler(PointerHandler handler) { routing_.pointer = std::move(handler); }
    void SetBackHandler(BackHandler handler) { routing_.back = std::move(handler); }
    /// Puts routing in place and returns the one it replaces. A pointer held down is let go
    /// first, where it was, so that no press runs on into the other routing.
    Routing SwapRouting(Routing routing);

    /// Handles every waiting event. Run it just before a frame: pointer input recorded here is
    /// dispatched in that frame's input phase.
    void Poll();
    /// Handles one event.
    void Handle(const SDL_Event& event);

    /// The window was closed, Escape or the back key pressed without a back handler, or
    /// RequestQuit called.
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

private:
    void Down(float x, float y);
    void Up(float x, float y);
    void Move(float x, float y);
    void Leave();

    Routing routing_;
    const SdlWindow& window_;
    bool quit_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
};

}  // namespace engine
