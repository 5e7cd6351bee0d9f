#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Makes sounds from their clip names, so that no sound file ships: the game registers a recipe
/// per name, and the synth runs it for each clip of that name. The same name and length always
/// give the same samples.
class ClipSynth {
public:
    static constexpr int kSampleRate = 48000;

    /// Fills out, silent and as long as the clip, with the sound; seconds is that length.
    using Recipe = std::function<void(std::span<float> out, double seconds)>;

    /// Clips of this name are made by the recipe; seconds is their length when a clip gives
    /// none. A name registered again takes the newer recipe.
    void Register(std::string_view name, float seconds, Recipe make);

    /// Mono samples in -1..1 at kSampleRate lasting seconds (0 or less: the sound's own length).
    /// An unknown name gives that much silence, a second without a length, and one warning per
    /// name.
    std::vector<float> Synthesize(std::string_view name, float seconds);

    // What recipes share.

    /// Samples in so many seconds, at least one.
    static size_t Frames(float seconds);
    /// Whole cycles over a loop, at least one: a loop of whole cycles ends where it began.
    static double LoopCycles(double hertz, double seconds);
    /// Scales the samples so that the loudest reaches peak; silence stays silent.
    static void Normalize(std::span<float> samples, float peak);
    /// The pitch of a MIDI note number (69 is the A at 440 Hz).
    static double NoteHertz(int midi);
    /// The next sample of white noise in -1..1, stepping a xorshift state: a fixed seed gives
    /// the same noise in every run.
    static float Noise(uint32_t& state);

private:
    struct Sound {
        std::string name;
        float seconds;
        Recipe make;
    };

    std::vector<Sound> sounds_;
    std::vector<std::string> warned_;
};

}  // namespace engine
