#pragma once

namespace engine {

/// Keeps SDL's video and events, SDL_ttf and SDL_image initialised while any instance lives; the
/// last one to go shuts them down. Throws std::runtime_error when SDL cannot start.
class SdlLibrary {
public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    /// No display to show a window on (the dummy or offscreen video driver): draw into a surface.
    static bool Headless();
};

}  // namespace engine
