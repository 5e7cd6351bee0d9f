/*
 * Drains SDL's event queue and turns the events it knows into pointer calls, key calls or a quit
 * request. Positions are brought to drawable pixels first, then go to the routing's pointer
 * handler if one is set, otherwise to its EventSystem. Mouse and touch share that one pointer, and
 * fingerDown_ with finger_ records which touch holds it. Swapping the routing changes every
 * destination at once, while the quit flag stays as it is.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/ui/event_system.h"

namespace engine {

SdlInput::SdlInput(EventSystem& events, const SdlWindow& window) : window_(window) {
    routing_.events = &events;
}

SdlInput::Routing SdlInput::SwapRouting(Routing routing) {
    // Goes out through the old routing, so it has to come before the swap.
    Leave();
    // A finger still on the screen loses the pointer: its later motion and lift are ignored, and
    // the next finger to go down takes over.
    fingerDown_ = false;
    std::swap(routing_, routing);
    return routing;
}

void SdlInput::Down(float x, float y) {
    if (routing_.pointer)
        routing_.pointer(EventSystem::InputKind::Down, x, y);
    else if (routing_.events)
        routing_.events->PointerDown(x, y);
}

void SdlInput::Up(float x, float y) {
    if (routing_.pointer)
        routing_.pointer(EventSystem::InputKind::Up, x, y);
    else if (routing_.events)
        routing_.events->PointerUp(x, y);
}

void SdlInput::Move(float x, float y) {
    if (routing_.pointer)
        routing_.pointer(EventSystem::InputKind::Move, x, y);
    else if (routing_.events)
        routing_.events->PointerMove(x, y);
}

void SdlInput::Leave() {
    if (routing_.pointer)
        routing_.pointer(EventSystem::InputKind::Leave, 0.0f, 0.0f);
    else if (routing_.events)
        routing_.events->PointerLeave();
}

void SdlInput::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlInput::Handle(const SDL_Event& event) {
    const Vector2 perPoint = window_.PixelsPerPoint();
    const Vector2Int drawable = window_.DrawableSize();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // The mouse leaving the window must not cut short a press that a finger holds.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && !fingerDown_) Leave();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // Releases and repeats stop here, so a held key counts once and neither key
                // reaches the key handler.
                if (event.type != SDL_KEYDOWN || event.key.repeat) break;
                if (routing_.back)
                    routing_.back();
                else
                    quit_ = true;
                break;
            }
            if (event.key.repeat || !routing_.keys) break;
            // SDL may reuse the name's memory at its next call, so a handler that keeps the name
            // must copy it.
            routing_.keys(SDL_GetKeyName(key), event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            // Mouse positions are in window points: at 2 pixels per point, 100 becomes 200.
            const float x = static_cast<float>(event.button.x) * perPoint.x;
            const float y = static_cast<float>(event.button.y) * perPoint.y;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Down(x, y);
            else
                Up(x, y);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Move(static_cast<float>(event.motion.x) * perPoint.x,
                 static_cast<float>(event.motion.y) * perPoint.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One pointer: the first finger down owns it until it lifts; others are ignored.
            if (event.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = event.tfinger.fingerId;
            } else if (!fingerDown_ || event.tfinger.fingerId != finger_) {
                break;
            }
            // Finger positions are fractions of the window: 0.5 across a drawable 1280 pixels wide
            // gives 640.
            const float x = event.tfinger.x * static_cast<float>(drawable.x);
            const float y = event.tfinger.y * static_cast<float>(drawable.y);
            if (event.type == SDL_FINGERDOWN) Down(x, y);
            if (event.type == SDL_FINGERMOTION) Move(x, y);
            if (event.type == SDL_FINGERUP) {
                fingerDown_ = false;
                Up(x, y);
                // A lifted finger hovers nowhere, so the pointer leaves, but only after the
                // release has landed at its position.
                Leave();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
