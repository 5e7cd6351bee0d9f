#include "game/sounds/game_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace game {
namespace {

using engine::ClipSynth;

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = ClipSynth::kSampleRate;

// Harmonics at 1/h with the odd ones stronger, over a rumble at half the firing rate. Every
// partial runs whole cycles over the clip, so the loop has no seam at any pitch.
void EngineLoop(std::span<float> out, double seconds) {
    const double cycles = 2.0 * ClipSynth::LoopCycles(40.0, seconds);
    const double n = static_cast<double>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = kTwoPi * static_cast<double>(i) / n;
        double v = 0.35 * std::sin(0.5 * cycles * x);
        for (int h = 1; h <= 16; ++h) {
            const double gain = (h % 2 == 1 ? 1.3 : 1.0) / h;
            v += gain * std::sin(cycles * h * x + 0.7 * h * h);
        }
        out[i] = static_cast<float>(v);
    }
    ClipSynth::Normalize(out, 0.7f);
}

// Lower and rounder than the loop: few harmonics falling off fast, with a slow lumpy swell.
void EngineIdle(std::span<float> out, double seconds) {
    const double cycles = ClipSynth::LoopCycles(36.0, seconds);
    const double swell = ClipSynth::LoopCycles(5.0, seconds);
    const double n = static_cast<double>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = kTwoPi * static_cast<double>(i) / n;
        double v = 0.0;
        for (int h = 1; h <= 5; ++h) v += std::sin(cycles * h * x + 0.4 * h) / (h * h);
        out[i] = static_cast<float>(v * (1.0 + 0.2 * std::sin(swell * x)));
    }
    ClipSynth::Normalize(out, 0.6f);
}

// A burst of softened noise and a low thump, both dying within a few hundredths of a second.
void Backfire(std::span<float> out, double) {
    uint32_t state = 0x9E3779B9u;  // a fixed seed: the pop is the same in every run
    const size_t tail = std::min(out.size(), ClipSynth::Frames(0.005f));
    float soft = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / ClipSynth::kSampleRate;
        soft += 0.4f * (ClipSynth::Noise(state) - soft);
        const float thump = std::sin(static_cast<float>(kTwoPi) * 70.0f * t);
        const float v = 0.9f * soft * std::exp(-t / 0.02f) + 0.6f * thump * std::exp(-t / 0.03f);
        const float attack = std::min(1.0f, t / 0.0015f);
        const float release = std::min(1.0f, static_cast<float>(out.size() - 1 - i) / tail);
        out[i] = v * attack * release;
    }
    ClipSynth::Normalize(out, 0.9f);
}

// Adds one note over out[begin, end): a quick attack, an exponential decay and a fade to silence
// by its end, so that notes, and the loop's end and start, join without clicks.
void Note(std::span<float> out, size_t begin, size_t end, int midi, double gain, double decay,
          bool hollow) {
    const double hertz = ClipSynth::NoteHertz(midi);
    constexpr double kEdge = 0.004;
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        const double left = static_cast<double>(end - i - 1) / kRate;
        const double envelope =
            std::min(1.0, t / kEdge) * std::min(1.0, left / kEdge) * std::exp(-t / decay);
        const double p = kTwoPi * hertz * t;
        const double tone = hollow
                                ? std::sin(p) - std::sin(3.0 * p) / 9.0 + std::sin(5.0 * p) / 25.0
                                : std::sin(p) + 0.3 * std::sin(2.0 * p);
        out[i] += static_cast<float>(gain * envelope * tone);
    }
}

// Four bars of A minor, F, C and G: a bouncing bass in eighths under a sixteenth arpeggio.
void Music(std::span<float> out, double) {
    struct Bar {
        int bass;
        std::array<int, 3> chord;
    };
    constexpr std::array<Bar, 4> kBars{
        {{45, {69, 72, 76}}, {41, {65, 69, 72}}, {48, {67, 72, 76}}, {43, {67, 71, 74}}}};
    constexpr std::array<int, 8> kBassOctaves{0, 0, 12, 0, 0, 12, 0, 12};
    // Chord tone per sixteenth; 3 is the lowest tone an octave up.
    constexpr std::array<int, 16> kArpeggio{0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 1};
    const size_t n = out.size();
    auto at = [n](size_t step, size_t steps) { return step * n / steps; };
    for (size_t bar = 0; bar < kBars.size(); ++bar) {
        const Bar& b = kBars[bar];
        for (size_t e = 0; e < kBassOctaves.size(); ++e) {
            const size_t step = bar * kBassOctaves.size() + e;
            Note(out, at(step, 32), at(step + 1, 32), b.bass + kBassOctaves[e], 0.5, 0.18, true);
        }
        for (size_t s = 0; s < kArpeggio.size(); ++s) {
            const size_t step = bar * kArpeggio.size() + s;
            const int tone = kArpeggio[s];
            const int midi = tone == 3 ? b.chord[0] + 12 : b.chord[static_cast<size_t>(tone)];
            Note(out, at(step, 64), at(step + 1, 64), midi, 0.3, 0.09, false);
        }
    }
    ClipSynth::Normalize(out, 0.7f);
}

}  // namespace

void RegisterGameSounds(ClipSynth& synth) {
    synth.Register("engine_loop", 1.0f, EngineLoop);
    synth.Register("engine_idle", 1.0f, EngineIdle);
    synth.Register("engine_backfire", 0.25f, Backfire);
    synth.Register("music_loop", 8.0f, Music);
}

}  // namespace game
