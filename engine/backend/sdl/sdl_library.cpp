#include "engine/backend/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
namespace {

int users = 0;

[[noreturn]] void Fail(const char* what, const char* error) {
    throw std::runtime_error(std::string(what).append(": ").append(error));
}

}  // namespace

SdlLibrary::SdlLibrary() {
    if (users++ > 0) return;
    // A touch is the pointer already; SDL must not also turn it into a mouse press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        --users;
        Fail("SDL_Init", SDL_GetError());
    }
    if (TTF_Init() != 0) {
        --users;
        SDL_Quit();
        Fail("TTF_Init", TTF_GetError());
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        --users;
        TTF_Quit();
        SDL_Quit();
        Fail("IMG_Init", IMG_GetError());
    }
}

SdlLibrary::~SdlLibrary() {
    if (--users > 0) return;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

bool SdlLibrary::Headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name = driver;
    return name == "dummy" || name == "offscreen";
}

}  // namespace engine
