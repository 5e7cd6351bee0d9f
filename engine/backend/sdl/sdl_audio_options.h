#pragma once

#include <string>

namespace engine {

/// How an SdlAudioDevice opens its output.
struct SdlAudioOptions {
    /// An output device by SDL's name for it; empty means the system's default.
    std::string deviceName;
    /// False leaves SDL alone: nothing plays the mix and the caller pulls it with Mix (tests,
    /// rendering to a file).
    bool openDevice = true;
};

}  // namespace engine
