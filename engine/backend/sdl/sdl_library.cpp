#include "engine/backend/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

int users = 0;

[[noreturn]] void Fail(const char* what, const char* error) {
    throw std::runtime_error(std::string(what).append(": ").append(error));
}

void SdlMessage(void*, int, SDL_LogPriority, const char* message) {
    Log::Debug(std::string("SDL: ").append(message));
}

#ifndef __EMSCRIPTEN__
// A printf-style message as one line, without the newline the libraries end it with.
std::string Format(const char* format, va_list args) {
    char buffer[1024];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) return format;
    std::string text(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Wayland's client prints "error: XDG_RUNTIME_DIR is invalid or not set" when SDL looks for a
// compositor on a machine without one, though SDL then goes on to the next video driver.
void WaylandMessage(const char* format, va_list args) {
    Log::Debug("Wayland: " + Format(format, args));
}

// ALSA prints every failed lookup of its configuration while SDL probes for a sound card; SDL's
// own error, which the audio device reports, already says what matters.
void AlsaMessage(const char* file, int line, const char* function, int error, const char* format,
                 ...) {
    va_list args;
    va_start(args, format);
    std::string text = "ALSA: ";
    text.append(file).append(":").append(std::to_string(line)).append(":(").append(function);
    text.append(") ").append(Format(format, args));
    va_end(args);
    if (error != 0) text.append(" (error ").append(std::to_string(error)).append(")");
    Log::Debug(text);
}

// Both libraries are loaded at run time by SDL, not linked by the engine: their handlers are set
// through the same shared objects SDL will use, which stay loaded for the rest of the run.
template <typename Setter, typename Handler>
void SetHandler(const char* library, const char* setter, Handler handler) {
    void* loaded = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    if (!loaded) return;  // not installed: then it cannot print either
    if (auto set = reinterpret_cast<Setter>(dlsym(loaded, setter))) set(handler);
}

using WaylandHandler = void (*)(const char*, va_list);
using WaylandSetter = void (*)(WaylandHandler);
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetter = int (*)(AlsaHandler);
#endif

}  // namespace

SdlLibrary::SdlLibrary() {
    if (users++ > 0) return;
    RouteNativeMessages();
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
#ifndef __EMSCRIPTEN__
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        --users;
        TTF_Quit();
        SDL_Quit();
        Fail("IMG_Init", IMG_GetError());
    }
#endif
}

SdlLibrary::~SdlLibrary() {
    if (--users > 0) return;
#ifndef __EMSCRIPTEN__
    IMG_Quit();
#endif
    TTF_Quit();
    SDL_Quit();
}

void SdlLibrary::RouteNativeMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_LogSetOutputFunction(SdlMessage, nullptr);
#ifndef __EMSCRIPTEN__
        SetHandler<WaylandSetter>("libwayland-client.so.0", "wl_log_set_handler_client",
                                  WaylandMessage);
        SetHandler<AlsaSetter>("libasound.so.2", "snd_lib_error_set_handler", AlsaMessage);
#endif
    });
}

bool SdlLibrary::Headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name = driver;
    return name == "dummy" || name == "offscreen";
}

}  // namespace engine
