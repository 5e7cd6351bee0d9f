#pragma once

namespace engine {

/// Keeps SDL's video and events, SDL_ttf and (on a desktop) SDL_image initialised while any
/// instance lives; the last one to go shuts them down. Throws std::runtime_error when SDL cannot
/// start.
class SdlLibrary {
public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    /// No display to show a window on (the dummy or offscreen video driver): draw into a surface.
    static bool Headless();

    /// Sends what SDL and the system libraries it loads (Wayland's client, ALSA) would print to
    /// standard error through the engine's log instead, at debug level. Call before SDL starts a
    /// subsystem; once is enough, and later calls do nothing.
    static void RouteNativeMessages();
};

}  // namespace engine
