#pragma once

#include <string>

#include "engine/backend/sdl/pixel_image.h"
#include "engine/backend/sdl/sdl_options.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

/// The window and the renderer that draws into it: accelerated when the machine has it, else
/// the software renderer. Without a display (the dummy or offscreen video driver) the software
/// renderer draws into a surface of the window's size, so frames can still be read back.
class SdlWindow {
public:
    /// Throws std::runtime_error when no window or renderer can be made.
    explicit SdlWindow(const SdlOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    /// Drawing into a surface rather than onto a screen.
    bool Offscreen() const { return surface_ != nullptr; }
    /// The pixels the software renderer draws into, which may be written directly between its
    /// calls; null with any other renderer. Asked for afresh each frame: a window's changes with
    /// its size.
    SDL_Surface* DrawSurface() const;

    /// The size in pixels of what is drawn (larger than the window on high-density screens).
    Vector2Int DrawableSize() const;
    /// Drawable pixels per window coordinate, for turning mouse positions into pixels.
    Vector2 PixelsPerPoint() const;

    /// Starts a frame: everything becomes the colour.
    void Clear(Color color);
    /// Shows the frame.
    void Present();
    /// The pixels drawn so far this frame, opaque. After Present only the offscreen surface still
    /// holds them.
    PixelImage Capture() const;
    /// Writes Capture() as a PNG file; false (and an error logged) when it cannot.
    bool SavePng(const std::string& path) const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
};

}  // namespace engine
