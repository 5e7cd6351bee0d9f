#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Makes the game's sounds from their clip names, so that no sound file ships: "engine_loop" (a
/// harmonic-rich buzz), "engine_idle" (lower and rounder), "engine_backfire" (a short noise pop)
/// and "music_loop" (bass and arpeggio). The loops repeat without a seam; the same name and
/// length always give the same samples.
class ClipSynth {
public:
    static constexpr int kSampleRate = 48000;

    /// Mono samples in -1..1 at kSampleRate lasting seconds (0 or less: the sound's own length).
    /// An unknown name gives that much silence, a second without a length, and one warning per
    /// name.
    std::vector<float> Synthesize(std::string_view name, float seconds);

private:
    std::vector<std::string> warned_;
};

}  // namespace engine
