/*
 * Drives the SDL audio device's mix by hand and compares the samples with what the clips should
 * give. The fixture registers three generated clips with the device's synth and starts a scene on
 * a headless driver. Each test opens the device, with or without real output, adds sources, plays
 * them and pulls blocks with Mix, every block carrying on where the last one stopped. A volume
 * changed on a playing source is heard only after a driver frame, while Play takes effect in the
 * very next block. Much of the checking therefore rests on the order of Play, RunFrames and Mix.
 */
#include "engine/backend/sdl/sdl_audio_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/backend/sdl/clip_synth.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "tests/param_name.h"

namespace engine {
namespace {

constexpr size_t kRate = SdlAudioDevice::kSampleRate;

/// A running scene whose sources report to a device that is not opened: the test pulls the mix
/// itself, in blocks of stereo frames.
class AudioDeviceTest : public ::testing::Test {
protected:
    // Clips are registered before the scene loads and before any test opens the device, so each
    // name already has a generator when a source plays it. The lengths set on the clips below
    // repeat the seconds given here.
    AudioDeviceTest() {
        ClipSynth& synth = device().Synth();
        synth.Register("buzz", 1.0f, [](std::span<float> out, double seconds) {
            Tone(out, ClipSynth::LoopCycles(110.0, seconds));
        });
        synth.Register("hum", 1.0f, [](std::span<float> out, double seconds) {
            Tone(out, ClipSynth::LoopCycles(55.0, seconds));
        });
        // Dying away, but not silent before its very end.
        synth.Register("pop", 0.25f, [](std::span<float> out, double) {
            const double n = static_cast<double>(out.size());
            for (size_t i = 0; i < out.size(); ++i) {
                const double t = static_cast<double>(i) / kRate;
                // Three factors: a 300 Hz sine, a decay to 1/e every 0.1 s, and a straight ramp
                // that is 1 at the first sample and 1/n at the last. The ramp never reaches zero
                // inside the clip, so a play cut short can be told from one that ran to its end.
                out[i] = static_cast<float>(std::sin(6.283185307179586 * 300.0 * t) *
                                            std::exp(-t / 0.1) * (n - static_cast<double>(i)) / n);
            }
        });
        buzz_.length = 1.0f;
        buzz_.loop = true;
        hum_.length = 1.0f;
        hum_.loop = true;
        pop_.length = 0.25f;
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
    }

    // A loop of whole cycles with an overtone.
    static void Tone(std::span<float> out, double cycles) {
        const double n = static_cast<double>(out.size());
        for (size_t i = 0; i < out.size(); ++i) {
            const double x = 6.283185307179586 * cycles * static_cast<double>(i) / n;
            // With s = sin(x) this is 1.2s - 0.8s^3, which peaks near 0.57 at s = 0.71, well
            // inside the range of -1 to 1.
            out[i] = static_cast<float>(0.6 * std::sin(x) + 0.2 * std::sin(3.0 * x));
        }
    }

    App& app() { return driver_.GetApp(); }
    SdlAudioDevice& device() { return app().Service<SdlAudioDevice>(); }
    void OpenWithoutDevice() { device().Open({.deviceName = {}, .openDevice = false}); }

    AudioSource& Source(const std::string& name, const AudioClip& clip) {
        auto& source = app().ActiveScene()->CreateObject(name).AddComponent<AudioSource>();
        // Keeps a source quiet until the test calls Play, so that the test decides at which mixed
        // frame the clip begins.
        source.playOnAwake = false;
        // The source keeps a pointer to the clip, not a copy.
        source.clip = &clip;
        source.loop = clip.loop;
        return source;
    }

    /// The next frames of the mix, interleaved left and right.
    std::vector<float> Mix(size_t frames) {
        // Filled with ones, not zeros, so that samples the device fails to write show up as sound
        // in the silence checks.
        std::vector<float> out(frames * SdlAudioDevice::kChannels, 1.0f);
        device().Mix(out);
        return out;
    }
    static std::vector<float> Left(const std::vector<float>& stereo) {
        std::vector<float> left;
        for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
        return left;
    }
    static bool Silent(std::span<const float> s) {
        // Exact zero, not a threshold: even the faintest remainder of a source counts as sound. An
        // empty span counts as silent.
        return std::all_of(s.begin(), s.end(), [](float v) { return v == 0.0f; });
    }

    HeadlessDriver driver_{1.0f / 64.0f};
    AudioClip buzz_{"buzz"};
    AudioClip hum_{"hum"};
    AudioClip pop_{"pop"};
};

// --- Volume and pitch ------------------------------------------------------------------------

class VolumeMix : public AudioDeviceTest, public ::testing::WithParamInterface<float> {};

// Mixes the opening 4800 frames of the clip twice, at full volume and at the tested one. Stop and
// Play rewind the clip, so sample i of both runs comes from the same place and can be compared
// directly. No frame runs in between: Play itself has to carry the new volume, without a glide.
TEST_P(VolumeMix, ScalesTheAmplitudeOnBothChannels) {
    OpenWithoutDevice();
    AudioSource& engine = Source("Engine", buzz_);
    engine.Play();
    const std::vector<float> full = Mix(4800);
    engine.Stop();
    engine.SetVolume(GetParam());
    engine.Play();
    const std::vector<float> scaled = Mix(4800);
    float peak = 0.0f;
    for (size_t i = 0; i < full.size(); ++i) {
        peak = std::max(peak, std::fabs(full[i]));
        ASSERT_FLOAT_EQ(scaled[i], GetParam() * full[i]) << "at " << i;
        if (i % 2 == 1) {
            ASSERT_EQ(full[i], full[i - 1]) << "left and right differ at " << i;
        }
    }
    // Without this a mix of nothing but zeros would pass both checks in the loop.
    EXPECT_GT(peak, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Table, VolumeMix, ::testing::Values(1.0f, 0.5f, 0.25f, 0.0f),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, which a
                             // label such as "volume 0.5" does not keep to.
                             return redline_testing::ParamName(
                                 "volume " + ::testing::PrintToString(info.param));
                         });

class PitchMix : public AudioDeviceTest, public ::testing::WithParamInterface<float> {};

// Frame k of the mix is the clip at k times the pitch, between samples read on the straight line
// joining them, wrapping past the loop's end.
TEST_P(PitchMix, ReadsTheClipFasterOrSlowerByThePitch) {
    const float pitch = GetParam();
    const std::vector<float> clip = device().Synth().Synthesize("buzz", 1.0f);
    // With 48000 samples, position 47999.5 lies halfway between the last sample and the first, and
    // 48000.5 wraps to 0.5, halfway between samples 0 and 1.
    auto clipAt = [&clip](double position) {
        const double wrapped = std::fmod(position, static_cast<double>(clip.size()));
        const size_t at = static_cast<size_t>(wrapped);
        const float next = clip[(at + 1) % clip.size()];
        return clip[at] + (next - clip[at]) * static_cast<float>(wrapped - at);
    };
    OpenWithoutDevice();
    AudioSource& engine = Source("Engine", buzz_);
    engine.SetPitch(pitch);
    engine.Play();
    // 1.25 s of mix, in blocks, passes the end of the clip at every pitch of the table above 0.8.
    std::vector<float> left;
    // 60 blocks of 1000 frames read 60000 times the pitch in samples: two and a half rounds of the
    // clip at pitch 2, but only 30000 samples, without a wrap, at 0.5. A position lost or rounded
    // between blocks would shift everything after it.
    for (int block = 0; block < 60; ++block) {
        const std::vector<float> part = Left(Mix(1000));
        left.insert(left.end(), part.begin(), part.end());
    }
    for (size_t k = 0; k < left.size(); ++k)
        ASSERT_NEAR(left[k], clipAt(static_cast<double>(k) * pitch), 1e-5f) << "frame " << k;
}

INSTANTIATE_TEST_SUITE_P(Table, PitchMix, ::testing::Values(1.0f, 2.0f, 0.5f, 1.5f, 0.75f),
                         [](const auto& info) {
                             return redline_testing::ParamName(
                                 "pitch " + ::testing::PrintToString(info.param));
                         });

// --- Ends and stops --------------------------------------------------------------------------

struct EndCase {
    float pitch;
    // First frame that must be silent: the clip's 0.25 s are 12000 samples, divided by the pitch,
    // so 6000 frames at pitch 2.
    size_t endFrame;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch;
}

class SinglePlay : public AudioDeviceTest, public ::testing::WithParamInterface<EndCase> {};

// 30000 frames outlast the slowest case, which ends at 24000. The end is bracketed from both
// sides: everything from the end frame on is zero, and the last tenth before it, frames 10800 to
// 11999 at pitch 1, still has sound. The replay must match the first play sample for sample, so
// nothing of the old position may linger.
TEST_P(SinglePlay, EndsAtTheEndOfTheClipAndStartsOverWhenPlayedAgain) {
    OpenWithoutDevice();
    AudioSource& pop = Source("Pop", pop_);
    pop.SetPitch(GetParam().pitch);
    pop.Play();
    const std::vector<float> first = Left(Mix(30000));
    const size_t end = GetParam().endFrame;
    EXPECT_FALSE(Silent(std::span(first).first(kRate / 100)));
    EXPECT_TRUE(Silent(std::span(first).subspan(end))) << "sound after the clip's end";
    EXPECT_FALSE(Silent(std::span(first).subspan(end - end / 10, end / 10))) << "ended early";
    EXPECT_TRUE(Silent(Mix(1000))) << "a single play does not come back";

    pop.Play();
    EXPECT_EQ(Left(Mix(1000)), std::vector<float>(first.begin(), first.begin() + 1000));
}

INSTANTIATE_TEST_SUITE_P(Table, SinglePlay,
                         ::testing::Values(EndCase{1.0f, 12000}, EndCase{2.0f, 6000},
                                           EndCase{0.5f, 24000}));

struct SilenceCase {
    const char* how;
    // Takes the app as well as the source, because destroying an object goes through the app.
    std::function<void(App&, AudioSource&)> silence;
};

void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << c.how;
}

class Silenced : public AudioDeviceTest, public ::testing::WithParamInterface<SilenceCase> {};

// What is left is exactly the idle on its own, as mixed before the engine started.
TEST_P(Silenced, SourceDropsOutOfTheMixAndTheOthersPlayOn) {
    OpenWithoutDevice();
    AudioSource& idle = Source("Idle", hum_);
    AudioSource& engine = Source("Engine", buzz_);
    idle.Play();
    const std::vector<float> idleAlone = Mix(2000);
    // Playing again rewinds the hum to its first sample; only then can a block equal idleAlone
    // exactly.
    idle.Play();
    engine.Play();
    EXPECT_NE(Mix(2000), idleAlone);

    // Two of the cases destroy the source's object, so engine is not touched after this call. The
    // frame that follows carries out the destruction that waits for a frame's end.
    GetParam().silence(app(), engine);
    driver_.RunFrames(1);
    idle.Play();
    EXPECT_EQ(Mix(2000), idleAlone);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Silenced,
    ::testing::Values(SilenceCase{"stopped", [](App&, AudioSource& s) { s.Stop(); }},
                      SilenceCase{"disabled", [](App&, AudioSource& s) { s.SetEnabled(false); }},
                      SilenceCase{"object deactivated",
                                  [](App&, AudioSource& s) { s.Object().SetActive(false); }},
                      SilenceCase{"destroyed at the end of the frame",
                                  [](App& app, AudioSource& s) { app.Destroy(s.Object()); }},
                      SilenceCase{
                          "destroyed at once",
                          [](App& app, AudioSource& s) { app.DestroyImmediate(s.Object()); }}),
    [](const auto& info) {
        // Spaces are the only characters in these labels that a test name may not hold.
        std::string name = info.param.how;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// --- The main thread's copy ------------------------------------------------------------------

// A volume set in a frame reaches the mix once that frame has run, gliding over one block.
TEST_F(AudioDeviceTest, VolumeChangesReachTheMixAfterTheFrame) {
    OpenWithoutDevice();
    AudioSource& engine = Source("Engine", buzz_);
    engine.Play();
    const std::vector<float> loud = Mix(4000);
    engine.Play();
    const std::span<const float> expected(loud);
    EXPECT_EQ(Mix(1000), std::vector<float>(loud.begin(), loud.begin() + 2000));

    engine.SetVolume(0.5f);
    EXPECT_EQ(Mix(1000), std::vector<float>(loud.begin() + 2000, loud.begin() + 4000))
        << "changed before the frame ended";
    driver_.RunFrames(1);
    const std::vector<float> gliding = Mix(1000);
    // Frame k of the glide has gain 1 - 0.5 * (k + 1) / 1000: 0.9995 at the first frame and 0.5 at
    // the last, whose left sample is index 1998.
    EXPECT_FLOAT_EQ(gliding[0], expected[4000] * (1.0f - 0.5f / 1000.0f));
    // The glide steps in floats: what it ends on is off by a few parts in a hundred thousand.
    EXPECT_NEAR(gliding[1998], expected[5998] * 0.5f, 1e-4f * std::fabs(expected[5998]));
    const std::vector<float> settled = Mix(1000);
    for (size_t i = 0; i < settled.size(); ++i)
        ASSERT_FLOAT_EQ(settled[i], 0.5f * expected[6000 + i]) << "at " << i;
}

// Clips made at start-up: plays, stops, syncs and mixes of a running scene touch no heap.
TEST_F(AudioDeviceTest, PlayingAndMixingAllocateNothingOnceTheClipsAreMade) {
    OpenWithoutDevice();
    device().Preload(buzz_);
    device().Preload(pop_);
    AudioSource& engine = Source("Engine", buzz_);
    AudioSource& pop = Source("Pop", pop_);
    // Allocated once and mixed into directly, since the fixture's Mix helper would make a new
    // vector each time and spoil the count.
    std::vector<float> block(1024 * SdlAudioDevice::kChannels);
    auto frame = [&](int i) {
        engine.SetPitch(0.5f + static_cast<float>(i % 10) / 10.0f);
        engine.SetVolume(static_cast<float>(i % 7) / 7.0f);
        if (i % 5 == 0) pop.Play();
        if (i % 20 == 0) engine.Play();
        if (i % 20 == 10) engine.Stop();
        driver_.RunFrames(1);
        device().Mix(block);
    };
    // Two full rounds of the 20-frame pattern of plays and stops, so that buffers growing on first
    // use do so before counting starts.
    for (int i = 0; i < 40; ++i) frame(i);
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

// --- Opening the device ----------------------------------------------------------------------

class DeviceOpening : public AudioDeviceTest {
protected:
    // The tests never reach for a real sound card.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

// A device name that does not exist makes opening fail. The device must stay in place as the
// mixer, and three plays over 30 frames must add no further warning to the one from opening.
TEST_F(DeviceOpening, WithoutADeviceOneWarningIsLoggedAndTheGameRunsSilent) {
    LogCapture log;
    device().Open({.deviceName = "no such device", .openDevice = true});
    EXPECT_FALSE(device().IsOpen());
    EXPECT_EQ(&app().Service<AudioOutput>().Mixer(), &device());
    AudioSource& engine = Source("Engine", buzz_);
    for (int i = 0; i < 3; ++i) {
        engine.Play();
        driver_.RunFrames(10);
    }
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ::testing::ElementsAre(::testing::HasSubstr("running silent")));
    EXPECT_FALSE(Silent(Mix(100))) << "the mix itself still works";
}

// Opens with the default options and then runs a playing source for a few frames; a message of any
// level fails the test, not just a warning.
TEST_F(DeviceOpening, TheDefaultDeviceOpensQuietly) {
    LogCapture log;
    device().Open();
    EXPECT_TRUE(device().IsOpen());
    Source("Engine", buzz_).Play();
    driver_.RunFrames(4);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
