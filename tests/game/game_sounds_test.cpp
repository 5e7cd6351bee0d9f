/*
 * Renders the game's registered sounds through the clip synth, without an audio device, and judges
 * the raw samples. GameSynth makes a new synth with the game's recipes, and the tests ask it for a
 * clip by name and length. The table test checks broad properties such as size, loudness and the
 * loop's seam, while the hash test pins the exact samples. The last two tests measure character:
 * how fast the backfire dies away and how low the idle sounds.
 */
#include "game/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/backend/sdl/clip_synth.h"
#include "engine/core/log_capture.h"

namespace game {
namespace {

using engine::ClipSynth;
using engine::LogCapture;

constexpr int kRate = ClipSynth::kSampleRate;

ClipSynth GameSynth() {
    ClipSynth synth;
    RegisterGameSounds(synth);
    return synth;
}

// Zero for an empty span, so a clip that came back empty also fails the loudness check.
float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Counts sign changes between neighbours as a rough measure of pitch. Zero counts as not negative,
// so 0.2, 0, -0.1 is one crossing, not two.
int ZeroCrossings(std::span<const float> s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return crossings;
}

// FNV-1a over the samples' bits: any change of any sample changes it.
uint64_t BitsHash(std::span<const float> s) {
    // The pinned hashes below depend on this start value and on the order of the bytes; a change
    // to either changes them all.
    uint64_t hash = 1469598103934665603ull;
    for (float v : s) {
        uint32_t bits = 0;
        // Copies the bits instead of converting the value, so even 0.0 and -0.0, which compare
        // equal, hash differently.
        std::memcpy(&bits, &v, sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
            // Shifting takes the low byte first whatever the machine's byte order.
            hash ^= (bits >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// One request and the clip it must give: 0.73 s at 48000 samples a second is 35040 frames.
struct SoundCase {
    std::string name;
    float seconds;  // the clip's length; 0 asks for the sound's own
    size_t frames;
    bool loops;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name << " for " << c.seconds << " s";
}

class SynthSound : public ::testing::TestWithParam<SoundCase> {};

// A loop's jump from its last sample back to its first is no larger than the clip's own steps.
TEST_P(SynthSound, IsTheSameEveryTimeAudibleInRangeAndLoopsWithoutASeam) {
    const SoundCase& c = GetParam();
    LogCapture log;
    const std::vector<float> s = GameSynth().Synthesize(c.name, c.seconds);
    // A second, separate synth must give equal samples, so a recipe cannot draw on a random seed
    // or a clock.
    EXPECT_EQ(GameSynth().Synthesize(c.name, c.seconds), s);
    EXPECT_EQ(s.size(), c.frames);
    EXPECT_GT(Peak(s), 0.3f);
    EXPECT_LE(Peak(s), 1.0f);
    // The capture starts before the synth is built, so a complaint while registering counts too.
    EXPECT_TRUE(log.Lines().empty());
    if (!c.loops) return;
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    // Bounds the seam against the peak as well, since one large step inside the clip would let a
    // large seam pass the check above.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.1f * Peak(s));
}

INSTANTIATE_TEST_SUITE_P(Table, SynthSound,
                         ::testing::Values(SoundCase{"engine_loop", 1.0f, kRate, true},
                                           SoundCase{"engine_loop", 0.0f, kRate, true},
                                           // A length that is no whole number of the buzz's cycles.
                                           SoundCase{"engine_loop", 0.73f, 35040, true},
                                           SoundCase{"engine_idle", 1.0f, kRate, true},
                                           SoundCase{"engine_backfire", 0.25f, 12000, false},
                                           SoundCase{"engine_backfire", 0.0f, 12000, false},
                                           SoundCase{"music_loop", 8.0f, 8 * kRate, true},
                                           SoundCase{"music_loop", 0.0f, 8 * kRate, true}));

// Pins every sample of every sound, at its own length and at another: a change to a recipe or to
// the synth's helpers shows here.
TEST(GameSoundsTest, EverySoundKeepsItsSamplesToTheBit) {
    const struct {
        const char* name;
        float seconds;
        size_t frames;
        uint64_t hash;
    } cases[] = {
        {"engine_loop", 0.0f, 48000, 0xc73a635ae132cf23ull},
        {"engine_loop", 0.73f, 35040, 0x289166912dd4f6aaull},
        {"engine_idle", 0.0f, 48000, 0x3f0a712610a4bebaull},
        {"engine_idle", 2.5f, 120000, 0xe4ff346a2f9bc079ull},
        {"engine_backfire", 0.0f, 12000, 0xd4cd81c742d55c16ull},
        {"engine_backfire", 0.1f, 4800, 0xdceb959b72313206ull},
        {"music_loop", 0.0f, 384000, 0x480ec9fd4e9168d1ull},
        {"music_loop", 3.0f, 144000, 0xc4036042288a4ab2ull},
    };
    // One synth serves every row here, so a clip that depended on those made before it would miss
    // its hash.
    ClipSynth synth = GameSynth();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " for " << c.seconds << " s");
        const std::vector<float> s = synth.Synthesize(c.name, c.seconds);
        EXPECT_EQ(s.size(), c.frames);
        EXPECT_EQ(BitsHash(s), c.hash);
    }
}

TEST(GameSoundsTest, TheBackfireIsAShortPopThatDiesAway) {
    const std::vector<float> pop = GameSynth().Synthesize("engine_backfire", 0.25f);
    const std::span<const float> all(pop);
    double total = 0.0;
    double early = 0.0;
    for (size_t i = 0; i < pop.size(); ++i) {
        total += pop[i] * pop[i];
        // kRate / 20 is 2400 samples, or 50 ms.
        if (i < kRate / 20) early += pop[i] * pop[i];
    }
    EXPECT_GT(early, 0.95 * total) << "most of its energy in the first 50 ms";
    EXPECT_GT(Peak(all.first(kRate / 100)), 0.5f * Peak(all)) << "loud at once";
    EXPECT_LT(Peak(all.last(kRate / 20)), 0.01f * Peak(all));
    // Ending on exact silence keeps the clip from clicking when it stops.
    EXPECT_EQ(pop.back(), 0.0f);
}

TEST(GameSoundsTest, TheIdleIsLowerThanTheEngineLoop) {
    ClipSynth synth = GameSynth();
    const int idle = ZeroCrossings(synth.Synthesize("engine_idle", 1.0f));
    const int loop = ZeroCrossings(synth.Synthesize("engine_loop", 1.0f));
    // A silent idle has no crossings and would pass the next check.
    EXPECT_GT(idle, 0);
    // Both clips last one second, so the counts compare directly: the idle must have less than
    // half the loop's.
    EXPECT_LT(2 * idle, loop);
}

}  // namespace
}  // namespace game
