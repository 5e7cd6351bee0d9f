/*
 * Opens a window with a renderer and gives a frame its start, its end and a way to be read back.
 * The constructor settles what the other methods rely on: a headless run gets a hidden window and
 * a software renderer over a surface of its own, any other run an accelerated renderer or, failing
 * that, a software one. A frame goes through Clear, drawing with the renderer, and Present.
 * Capture reads the pixels back, and SavePng writes what Capture returns.
 */
#include "engine/backend/sdl/sdl_window.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/backend/sdl/sdl_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Frames are read straight into the pixel array.
static_assert(sizeof(PixelImage::Pixel) == 4);

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// SDL's messages come from drivers and the system: no control character reaches the terminal.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c >= ' ' && c != 0x7f) {
            out += c;
        } else {
            // Room for the backslash, the x, two hex digits and the terminator: a newline becomes
            // \x0a.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
            out += code;
        }
    }
    return out;
}

}  // namespace

// Tries fullscreen if asked, then the plain window, then a renderer. A refused fullscreen only
// costs a warning; having no window or no renderer throws.
SdlWindow::SdlWindow(const SdlOptions& options) {
    const bool offscreen = SdlLibrary::Headless();
    // SDL gets at least 1 x 1, even when the options hold zero or negative sizes.
    const int width = std::max(options.width, 1);
    const int height = std::max(options.height, 1);
    const Uint32 windowed =
        offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        // The display's own size from the first frame on; offscreen, a frame of that size.
        SDL_DisplayMode mode;
        std::string refused;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
            refused = std::string("the display's size is unknown: ").append(SDL_GetError());
        } else {
            const Uint32 flags = offscreen ? windowed : windowed | SDL_WINDOW_FULLSCREEN_DESKTOP;
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, mode.w, mode.h, flags);
            if (!window_) refused = SDL_GetError();
        }
        if (!window_)
            Log::Warning(std::string("fullscreen was refused (")
                             .append(Printable(refused))
                             .append("); the game opens in a ")
                             .append(std::to_string(width))
                             .append("x")
                             .append(std::to_string(height))
                             .append(" window instead"));
    }
    // Reached with window_ still null either because fullscreen was not asked for or because it
    // was refused.
    if (!window_)
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, windowed);
    if (!window_)
        throw std::runtime_error(std::string("SDL_CreateWindow: ").append(SDL_GetError()));
    if (offscreen) {
        int w = 0, h = 0;
        // The surface takes the size the window really got, which in fullscreen is the display's
        // and not the options'.
        SDL_GetWindowSize(window_, &w, &h);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // The message is copied before the cleanup, whose SDL calls could replace it. The cleanup
        // is done by hand because the destructor does not run for an object whose constructor
        // throws.
        const std::string error = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        SDL_DestroyWindow(window_);
        throw std::runtime_error("no renderer: " + error);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Stays false when the renderer cannot be queried, so DrawSurface then offers no window
    // surface to write into.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlWindow::~SdlWindow() {
    // The renderer goes first, as it draws into the surface or window freed after it.
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    SDL_DestroyWindow(window_);
}

Vector2Int SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

SDL_Surface* SdlWindow::DrawSurface() const {
    if (surface_) return surface_;
    return software_ ? SDL_GetWindowSurface(window_) : nullptr;
}

// A 450-wide window with a 900-pixel drawable gives 2. A window without a size gives 1 on both
// axes, which avoids dividing by zero.
Vector2 SdlWindow::PixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vector2Int drawable = DrawableSize();
    if (w <= 0 || h <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(drawable.x) / static_cast<float>(w),
            static_cast<float>(drawable.y) / static_cast<float>(h)};
}

void SdlWindow::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

// Rows are packed without padding, so the pitch is the width times 4 bytes. A failed read returns
// an image without pixels, which is what SavePng tests for.
PixelImage SdlWindow::Capture() const {
    PixelImage image;
    const Vector2Int size = DrawableSize();
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             size.x * 4) != 0) {
        Log::Error(std::string("reading the frame back failed: ").append(SDL_GetError()));
        return {};
    }
    // Whatever alpha blending left in the target is overwritten, so a saved picture has no
    // see-through parts.
    for (PixelImage::Pixel& p : image.pixels) p.a = 255;
    return image;
}

bool SdlWindow::SavePng(const std::string& path) const {
#ifdef __EMSCRIPTEN__
    // A page has nowhere to write a file for its player, and there is no PNG library for it.
    Log::Error(std::string("cannot write ").append(path).append(": no screenshots in a browser"));
    return false;
#else
    PixelImage image = Capture();
    if (image.pixels.empty()) return false;
    // The surface borrows the image's pixels without copying them: image must outlive it, and
    // freeing the surface leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved)
        Log::Error(std::string("cannot write ").append(path).append(": ").append(IMG_GetError()));
    if (surface) SDL_FreeSurface(surface);
    return saved;
#endif
}

}  // namespace engine
