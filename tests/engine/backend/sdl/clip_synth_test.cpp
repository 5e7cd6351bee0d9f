/*
 * Synthesizes clips by name and judges the samples themselves instead of comparing them with a
 * stored reference. The table runs one set of checks on each case: repeatability, length,
 * loudness, range and, for loops, the seam. The plain tests cover what sets single sounds apart:
 * how fast the pop decays, how low the idle sits and what an unknown name yields.
 */
#include "engine/backend/sdl/clip_synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"

namespace engine {
namespace {

constexpr int kRate = ClipSynth::kSampleRate;

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Zero counts as positive, so -0.1, 0, 0.1 is one crossing and 0.1, 0, 0.1 is none. A plain tone
// crosses twice a cycle, so over one second the count is about twice its frequency.
int ZeroCrossings(std::span<const float> s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return crossings;
}

struct SoundCase {
    std::string name;
    float seconds;  // the clip's length; 0 asks for the sound's own
    // Seconds times the sample rate: 0.73 s at 48000 a second gives 35040.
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
    const std::vector<float> s = ClipSynth().Synthesize(c.name, c.seconds);
    // A fresh synth makes each copy, so the match cannot come from state kept in one object.
    EXPECT_EQ(ClipSynth().Synthesize(c.name, c.seconds), s);
    EXPECT_EQ(s.size(), c.frames);
    EXPECT_GT(Peak(s), 0.3f);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_TRUE(log.Lines().empty());
    if (!c.loops) return;
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    // Holds the seam down even when the clip has a large step of its own, which would make the
    // check above lenient.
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

TEST(ClipSynthTest, TheBackfireIsAShortPopThatDiesAway) {
    const std::vector<float> pop = ClipSynth().Synthesize("engine_backfire", 0.25f);
    const std::span<const float> all(pop);
    double total = 0.0;
    double early = 0.0;
    for (size_t i = 0; i < pop.size(); ++i) {
        total += pop[i] * pop[i];
        if (i < kRate / 20) early += pop[i] * pop[i];
    }
    EXPECT_GT(early, 0.95 * total) << "most of its energy in the first 50 ms";
    EXPECT_GT(Peak(all.first(kRate / 100)), 0.5f * Peak(all)) << "loud at once";
    // The last 50 ms stay under a hundredth of the peak and the final sample is exactly zero, so
    // the pop ends without a click.
    EXPECT_LT(Peak(all.last(kRate / 20)), 0.01f * Peak(all));
    EXPECT_EQ(pop.back(), 0.0f);
}

TEST(ClipSynthTest, TheIdleIsLowerThanTheEngineLoop) {
    ClipSynth synth;
    const int idle = ZeroCrossings(synth.Synthesize("engine_idle", 1.0f));
    const int loop = ZeroCrossings(synth.Synthesize("engine_loop", 1.0f));
    EXPECT_GT(idle, 0);
    EXPECT_LT(2 * idle, loop);
}

TEST(ClipSynthTest, AnUnknownNameIsSilentAndWarnedOfOncePerName) {
    LogCapture log;
    // One synth serves all the calls, so the second horn must add no warning while siren adds its
    // own. A length of 0 still yields one second of samples for an unknown name.
    ClipSynth synth;
    const std::vector<float> horn = synth.Synthesize("horn", 0.5f);
    EXPECT_EQ(horn, std::vector<float>(kRate / 2, 0.0f));
    EXPECT_EQ(synth.Synthesize("horn", 0.5f), horn);
    EXPECT_EQ(synth.Synthesize("siren", 0.0f).size(), static_cast<size_t>(kRate));
    EXPECT_THAT(
        log.Texts(LogLevel::Warning),
        ::testing::ElementsAre("audio: no sound is made for the clip \"horn\"; it plays silent",
                               "audio: no sound is made for the clip \"siren\"; it plays silent"));
}

}  // namespace
}  // namespace engine
