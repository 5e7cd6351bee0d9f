#pragma once

#include <string>

#include "engine/core/color.h"

namespace engine {

/// How an SdlDriver opens its window and runs its frames.
struct SdlOptions {
    std::string title;
    /// Window size in screen coordinates; portrait by default.
    int width = 450;
    int height = 975;
    bool fullscreen = false;
    /// Above 0: every frame lasts exactly this long and real time moves by the same amount, with
    /// no waiting between frames (tests, scripted runs). Otherwise the real clock is used and
    /// frames are paced at the app's target frame rate.
    float fixedFrameTime = 0.0f;
    /// A TrueType font file; empty means DejaVu Sans found by fontconfig.
    std::string fontPath;
    /// What shows where nothing is drawn.
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
