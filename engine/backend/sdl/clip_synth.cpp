/*
 * Keeps a list of named recipes and runs the matching one on a zeroed buffer to produce a clip's
 * samples. Recipes must be registered before their names are requested, or the result is silence.
 * The static helpers keep no state; noise state belongs to the caller.
 */
#include "engine/backend/sdl/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void ClipSynth::Register(std::string_view name, float seconds, Recipe make) {
    const auto known = std::find_if(sounds_.begin(), sounds_.end(),
                                    [name](const Sound& s) { return s.name == name; });
    // Replacing in place keeps names unique, so the first match in a lookup is the only one.
    if (known != sounds_.end()) {
        known->seconds = seconds;
        known->make = std::move(make);
        return;
    }
    sounds_.push_back(Sound{std::string(name), seconds, std::move(make)});
}

std::vector<float> ClipSynth::Synthesize(std::string_view name, float seconds) {
    const auto sound = std::find_if(sounds_.begin(), sounds_.end(),
                                    [name](const Sound& s) { return s.name == name; });
    if (sound == sounds_.end()) {
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.emplace_back(name);
            std::string line = "audio: no sound is made for the clip \"";
            line.append(name).append("\"; it plays silent");
            Log::Warning(line);
        }
        return std::vector<float>(Frames(seconds > 0.0f ? seconds : 1.0f), 0.0f);
    }
    const float length = seconds > 0.0f ? seconds : sound->seconds;
    std::vector<float> samples(Frames(length), 0.0f);
    sound->make(samples, length);
    return samples;
}

size_t ClipSynth::Frames(float seconds) {
    return static_cast<size_t>(std::max(1L, std::lround(seconds * kSampleRate)));
}

double ClipSynth::LoopCycles(double hertz, double seconds) {
    // Returns a count, not a frequency: 110.3 Hz over 2 s is 220.6, rounded to 221 cycles, or
    // 110.5 Hz.
    return std::max(1.0, std::round(hertz * seconds));
}

void ClipSynth::Normalize(std::span<float> samples, float peak) {
    float top = 0.0f;
    for (float v : samples) top = std::max(top, std::fabs(v));
    // Silent or empty input would otherwise divide by zero.
    if (top <= 0.0f) return;
    const float scale = peak / top;
    for (float& v : samples) v *= scale;
}

double ClipSynth::NoteHertz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

float ClipSynth::Noise(uint32_t& state) {
    // The seed must be nonzero: zero maps to itself, giving -1 forever.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace engine
