/*
 * Checks that ClipSynth turns a clip name and a length into samples, and checks the helpers that
 * recipes share. Recipes are registered under a name with a default length, and Synthesize hands
 * the matching one a zeroed buffer to add to. Most synthesis tests register the Marking recipe,
 * whose output shows which recipe ran and for how long. The later tests call the static helpers
 * directly, without a synth.
 */
#include "engine/backend/sdl/clip_synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"

namespace engine {
namespace {

constexpr int kRate = ClipSynth::kSampleRate;

/// A recipe that writes its call into the samples: the first holds the length it was given,
/// every other the recipe's mark, so a test sees which recipe ran, on what and how long.
ClipSynth::Recipe Marking(float mark) {
    // The mark is captured by value because the recipe is called after Marking has returned.
    // Samples are added to, not set, so anything already in the buffer would show up in the
    // result. The first sample is then overwritten, which needs a buffer of at least one frame.
    return [mark](std::span<float> out, double seconds) {
        for (float& v : out) v += mark;
        out[0] = static_cast<float>(seconds);
    };
}

// Frames are seconds times the rate: 1.5 s gives 72000, and click's own 0.005 s gives 240. A
// length of 0.00001 s comes to 0.48 of a frame and still yields one, while the recipe is told the
// length unrounded.
TEST(ClipSynthTest, ARegisteredRecipeFillsTheClipsLengthOrItsOwn) {
    const struct {
        const char* name;
        float seconds;  // the clip's; 0 or less asks for the sound's own
        size_t frames;
        float madeFor;  // the length the recipe is told
        float mark;
    } cases[] = {
        {"hum", 1.5f, 72000, 1.5f, 0.5f},        {"hum", 0.0f, kRate / 2, 0.5f, 0.5f},
        {"hum", -2.0f, kRate / 2, 0.5f, 0.5f},   {"click", 0.0f, 240, 0.005f, 0.25f},
        {"click", 0.00001f, 1, 0.00001f, 0.25f},
    };
    LogCapture log;
    ClipSynth synth;
    synth.Register("hum", 0.5f, Marking(0.5f));
    synth.Register("click", 0.005f, Marking(0.25f));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " for " << c.seconds << " s");
        const std::vector<float> s = synth.Synthesize(c.name, c.seconds);
        ASSERT_EQ(s.size(), c.frames);
        EXPECT_FLOAT_EQ(s[0], c.madeFor);
        // The recipe added to silence: what it found was zero.
        for (size_t i = 1; i < s.size(); ++i) ASSERT_EQ(s[i], c.mark) << "at " << i;
    }
    // Known names give no warning, not even when the length is zero or negative.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ClipSynthTest, ANameRegisteredAgainTakesTheNewerRecipeAndLength) {
    ClipSynth synth;
    synth.Register("hum", 0.5f, Marking(0.5f));
    synth.Register("click", 0.005f, Marking(0.25f));
    synth.Register("hum", 0.25f, Marking(-0.5f));
    // Zero asks for the registered length, so the size reveals whether the newer 0.25 s replaced
    // 0.5 s. The mark is read at index 1 because index 0 holds the seconds.
    const std::vector<float> hum = synth.Synthesize("hum", 0.0f);
    ASSERT_EQ(hum.size(), static_cast<size_t>(kRate / 4));
    EXPECT_EQ(hum[1], -0.5f);
    EXPECT_EQ(synth.Synthesize("click", 0.0f)[1], 0.25f) << "the other sound stays as it was";
}

TEST(ClipSynthTest, AnUnknownNameIsSilentAndWarnedOfOncePerName) {
    LogCapture log;
    ClipSynth synth;
    synth.Register("hum", 0.5f, Marking(0.5f));
    const std::vector<float> horn = synth.Synthesize("horn", 0.5f);
    EXPECT_EQ(horn, std::vector<float>(kRate / 2, 0.0f));
    EXPECT_EQ(synth.Synthesize("horn", 0.5f), horn);
    // With no recipe there is no default length to use, so a clip that gives none gets one second
    // of silence.
    EXPECT_EQ(synth.Synthesize("siren", 0.0f).size(), static_cast<size_t>(kRate));
    EXPECT_THAT(
        log.Texts(LogLevel::Warning),
        ::testing::ElementsAre("audio: no sound is made for the clip \"horn\"; it plays silent",
                               "audio: no sound is made for the clip \"siren\"; it plays silent"));
}

// --- What recipes share ----------------------------------------------------------------------

TEST(ClipSynthTest, ALoopRunsWholeCyclesAndAtLeastOne) {
    // 40 Hz over 0.73 s is 29.2 cycles and becomes 29; 0.2 Hz over 1 s would come to none and is
    // raised to 1. Whole cycles let the end of a loop meet its start without a jump.
    const struct {
        double hertz;
        double seconds;
        double cycles;
    } cases[] = {{40.0, 1.0, 40.0}, {40.0, 0.73, 29.0}, {36.0, 0.26, 9.0}, {0.2, 1.0, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(ClipSynth::LoopCycles(c.hertz, c.seconds), c.cycles)
            << c.hertz << " Hz over " << c.seconds << " s";
}

TEST(ClipSynthTest, NormalizingBringsTheLoudestSampleOfEitherSignToThePeak) {
    // The loudest sample is the negative one, at 0.4, so everything is scaled by 0.8 / 0.4 = 2 and
    // signs are kept.
    std::vector<float> samples{0.1f, -0.4f, 0.2f};
    ClipSynth::Normalize(samples, 0.8f);
    EXPECT_THAT(samples, ::testing::ElementsAre(::testing::FloatEq(0.2f), ::testing::FloatEq(-0.8f),
                                                ::testing::FloatEq(0.4f)));
    // Silence has a peak of zero, so there is no gain that could raise it; it must come back
    // unchanged and not as the result of a division by zero.
    std::vector<float> silence(4, 0.0f);
    ClipSynth::Normalize(silence, 0.8f);
    EXPECT_EQ(silence, std::vector<float>(4, 0.0f));
}

TEST(ClipSynthTest, NotesAreTunedToTheA) {
    // Twelve steps double or halve the pitch, so 81 and 57 lie an octave either side of 69. Note
    // 72 is three steps up: 440 * 2^(3/12).
    const struct {
        int midi;
        double hertz;
    } cases[] = {{69, 440.0}, {81, 880.0}, {57, 220.0}, {72, 523.2511306}};
    for (const auto& c : cases) EXPECT_NEAR(ClipSynth::NoteHertz(c.midi), c.hertz, 1e-6) << c.midi;
}

TEST(ClipSynthTest, NoiseIsTheSameFromTheSameSeedAndSpreadOverTheRange) {
    // Noise takes its state by reference and advances it, so two equal states must stay in step
    // draw after draw.
    uint32_t a = 0x9E3779B9u;
    uint32_t b = 0x9E3779B9u;
    // Each bound starts at the opposite end of the range, so the draws themselves must move it.
    float low = 1.0f;
    float high = -1.0f;
    double sum = 0.0;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = ClipSynth::Noise(a);
        ASSERT_EQ(ClipSynth::Noise(b), v) << "draw " << i;
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
    }
    EXPECT_LT(low, -0.99f);
    EXPECT_GT(high, 0.99f);
    // The mean of 10000 even draws strays by about 0.006, which leaves 0.05 wide room while still
    // catching a lopsided spread.
    EXPECT_NEAR(sum / kDraws, 0.0, 0.05);
}

}  // namespace
}  // namespace engine
