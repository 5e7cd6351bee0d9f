#pragma once

#include <string>

#include "engine/core/log.h"

namespace game {

/// Which replay "redline replay FILE" shows or checks, and how.
struct ReplaySettings {
    std::string logFile;                                    // empty: standard error only
    engine::LogLevel logLevel = engine::LogLevel::Warning;  // the lowest shown on standard error
    std::string assetsDir;                                  // empty: the default assets folder

    std::string replayFile;  // the replay to watch or check
    bool verify = false;     // check it headless instead of showing it
    bool force = false;      // play it even when it was recorded with other authored data
    double speed = 1.0;      // watch at this many times real time
    bool fullscreen = false;
    int windowWidth = 0;  // 0: the window's own size
    int windowHeight = 0;
};

}  // namespace game
