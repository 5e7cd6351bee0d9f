#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {

/// How one run of the game is set up, whoever runs it: the desktop's play (headless or in a
/// window) and the page.
struct PlaySettings {
    std::string dataDir;                                    // empty: the platform's per-user folder
    std::string logFile;                                    // empty: standard error only
    engine::LogLevel logLevel = engine::LogLevel::Warning;  // the lowest shown on standard error
    std::string assetsDir;                                  // empty: the default assets folder
    std::optional<uint64_t> seed;                           // none: a fresh one, printed
    float dt = 1.0f / 60.0f;
    bool dtGiven = false;  // a window run then steps at dt instead of following the real clock

    bool headless = false;
    std::string scene;                // empty: the menu scene
    std::string input;                // an input script
    std::optional<double> exitAfter;  // game seconds since the app started
    std::string trace;                // JSON Lines, one object per frame
    std::string record;               // write the last race played to this file
    bool fullscreen = false;
    int windowWidth = 0;  // 0: the window's own size
    int windowHeight = 0;
    struct Screenshot {
        double seconds;
        std::string file;
    };
    std::vector<Screenshot> screenshots;  // --screenshot-at SECONDS:FILE.png
    std::string ads = "off";              // off | placeholder
};

}  // namespace game
