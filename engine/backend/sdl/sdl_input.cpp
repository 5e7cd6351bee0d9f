#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/ui/event_system.h"

namespace engine {

SdlInput::SdlInput(EventSystem& events, const SdlWindow& window)
    : events_(events), window_(window) {}

void SdlInput::Down(float x, float y) {
    if (pointer_)
        pointer_(EventSystem::InputKind::Down, x, y);
    else
        events_.PointerDown(x, y);
}

void SdlInput::Up(float x, float y) {
    if (pointer_)
        pointer_(EventSystem::InputKind::Up, x, y);
    else
        events_.PointerUp(x, y);
}

void SdlInput::Move(float x, float y) {
    if (pointer_)
        pointer_(EventSystem::InputKind::Move, x, y);
    else
        events_.PointerMove(x, y);
}

void SdlInput::Leave() {
    if (pointer_)
        pointer_(EventSystem::InputKind::Leave, 0.0f, 0.0f);
    else
        events_.PointerLeave();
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
            if (event.window.event == SDL_WINDOWEVENT_LEAVE && !fingerDown_) Leave();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (event.type == SDL_KEYDOWN) quit_ = true;
                break;
            }
            if (event.key.repeat || !keys_) break;
            keys_(SDL_GetKeyName(key), event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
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
            const float x = event.tfinger.x * static_cast<float>(drawable.x);
            const float y = event.tfinger.y * static_cast<float>(drawable.y);
            if (event.type == SDL_FINGERDOWN) Down(x, y);
            if (event.type == SDL_FINGERMOTION) Move(x, y);
            if (event.type == SDL_FINGERUP) {
                fingerDown_ = false;
                Up(x, y);
                Leave();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
