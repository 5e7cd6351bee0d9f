/*
 * Runs audio sources in a headless scene and checks when they play, how their position moves and
 * which mixer is told. A playing source is entered with the current mixer, by default the silent
 * one, whose list the tests read; stopping, disabling or destroying the source takes it out. A
 * frame moves the position by a quarter of a second times the pitch, whatever the time scale.
 * Sources are filled while their object is inactive, because playOnAwake takes effect when it
 * becomes active.
 */
#include "engine/audio/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A running empty scene at 0.25 s frames, with a one-second clip.
class AudioSourceTest : public ::testing::Test {
protected:
    // A quarter is exact in binary, so four frames add up to the one-second clip without rounding.
    static constexpr float kFrame = 0.25f;

    AudioSourceTest() : driver_(kFrame) {
        clip_.length = 1.0f;
        app().RegisterScene("S", [](Scene&) {});
        app().LoadSceneNow("S");
    }
    App& app() { return driver_.GetApp(); }
    // The sources playing through the silent mixer, in the order they started. Those played on an
    // installed mixer do not appear here.
    const std::vector<AudioSource*>& Playing() {
        return app().Service<AudioOutput>().Silent().PlayingSources();
    }

    /// A source filled before its hooks run, on an object of its own.
    AudioSource& Source(const AudioClip* clip, bool playOnAwake, bool loop = false) {
        SceneObject& object = app().ActiveScene()->CreateObject("speaker");
        // Adding the component to an active object would run its hooks before the clip and the
        // flags are set.
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.clip = clip;
        source.playOnAwake = playOnAwake;
        source.loop = loop;
        object.SetActive(true);
        return source;
    }

    // Declared before the driver, so the clip outlives the sources that point at it.
    AudioClip clip_{"tone"};
    HeadlessDriver driver_;
};

TEST_F(AudioSourceTest, PlaysOnCreationOnlyWhenAskedAndGivenAClip) {
    struct Case {
        bool playOnAwake;
        bool withClip;
        bool plays;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "playOnAwake " << c.playOnAwake << ", clip " << c.withClip);
        // Opened before the source is made, because a missing clip must not cause a warning on
        // creation, although an explicit Play() without one does warn.
        LogCapture quiet;
        AudioSource& source = Source(c.withClip ? &clip_ : nullptr, c.playOnAwake);
        EXPECT_EQ(source.IsPlaying(), c.plays);
        EXPECT_EQ(Playing(),
                  c.plays ? std::vector<AudioSource*>{&source} : std::vector<AudioSource*>{});
        EXPECT_THAT(quiet.Lines(), IsEmpty());
        // Removes the source at once, so the next case starts with an empty list.
        app().DestroyImmediate(source.Object());
    }
}

struct PlaybackCase {
    bool loop;
    float pitch;
    float timeScale;
    int frames;
    bool playing;
    // Seconds into the clip, which is 0 again once playback has ended.
    float position;
};

void PrintTo(const PlaybackCase& c, std::ostream* os) {
    *os << (c.loop ? "looped" : "once") << " at pitch " << c.pitch << ", time scale " << c.timeScale
        << ", " << c.frames << " frames";
}

class AudioSourcePlayback : public AudioSourceTest,
                            public ::testing::WithParamInterface<PlaybackCase> {};

// The position runs on unscaled time times the pitch; a clip played once stops at its end.
TEST_P(AudioSourcePlayback, AdvancesLoopsAndEnds) {
    const PlaybackCase& c = GetParam();
    app().GetTime().SetTimeScale(c.timeScale);
    AudioSource& source = Source(&clip_, true, c.loop);
    source.SetPitch(c.pitch);
    driver_.RunFrames(c.frames);
    EXPECT_EQ(source.IsPlaying(), c.playing);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), c.position);
    EXPECT_EQ(Playing().size(), c.playing ? 1u : 0u);
}

// The position is frames times 0.25 times pitch. Played once at pitch 1, three frames give 0.75,
// and the fourth reaches the length of 1, so the source stops and goes back to 0. Looped, five
// frames give 1.25 and wrap to 0.25, and three frames at pitch 2 give 1.5 and wrap to 0.5. A pitch
// of -1 leaves the position at 0 while the looped source keeps playing.
INSTANTIATE_TEST_SUITE_P(Table, AudioSourcePlayback,
                         ::testing::Values(PlaybackCase{false, 1.0f, 1.0f, 3, true, 0.75f},
                                           PlaybackCase{false, 1.0f, 1.0f, 4, false, 0.0f},
                                           PlaybackCase{true, 1.0f, 1.0f, 4, true, 0.0f},
                                           PlaybackCase{true, 1.0f, 1.0f, 5, true, 0.25f},
                                           PlaybackCase{true, 2.0f, 1.0f, 3, true, 0.5f},
                                           PlaybackCase{false, 2.0f, 1.0f, 2, false, 0.0f},
                                           PlaybackCase{false, 0.5f, 1.0f, 3, true, 0.375f},
                                           // A paused game does not pause the sound.
                                           PlaybackCase{false, 1.0f, 0.0f, 2, true, 0.5f},
                                           PlaybackCase{true, -1.0f, 1.0f, 3, true, 0.0f}));

// The clip is given no length, so there is no end to reach: 40 frames of 0.25 s give 10 s, and the
// source still plays although it is not looped.
TEST_F(AudioSourceTest, AClipWithoutALengthPlaysUntilStopped) {
    AudioClip endless("drone");
    AudioSource& source = Source(&endless, true);
    driver_.RunFrames(40);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 10.0f);
}

TEST_F(AudioSourceTest, TheMixerSeesTheVolumeAndPitchOfEveryPlayingSource) {
    AudioSource& engineLoop = Source(&clip_, true, true);
    AudioSource& music = Source(&clip_, true, true);
    // Not played, so it must stay out of the list even though its volume is set below.
    AudioSource& silent = Source(&clip_, false);
    engineLoop.SetPitch(1.25f);
    engineLoop.SetVolume(0.5f);
    music.SetVolume(0.4f);
    silent.SetVolume(0.9f);
    driver_.RunFrames(1);
    // An ASSERT, because the lines below index into the list.
    ASSERT_THAT(Playing(), ElementsAre(&engineLoop, &music));
    EXPECT_FLOAT_EQ(Playing()[0]->Pitch(), 1.25f);
    EXPECT_FLOAT_EQ(Playing()[0]->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(Playing()[1]->Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(Playing()[1]->Volume(), 0.4f);

    struct Clamp {
        float set;
        float kept;
    };
    // Volume is held between 0 and 1: -0.5 is kept as 0 and 1.5 as 1. The new value is visible
    // through the list without running another frame.
    for (const Clamp c : {Clamp{-0.5f, 0.0f}, Clamp{1.5f, 1.0f}, Clamp{0.0f, 0.0f}}) {
        music.SetVolume(c.set);
        EXPECT_EQ(Playing()[1]->Volume(), c.kept) << "set " << c.set;
    }
}

TEST_F(AudioSourceTest, PlayRestartsStopRewindsAndNeitherDoublesTheEntry) {
    AudioSource& source = Source(&clip_, true, true);
    // Two frames bring the position to 0.5, so the 0 after Play() shows a restart and not a source
    // that never moved.
    driver_.RunFrames(2);
    source.Play();
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_THAT(Playing(), ElementsAre(&source));
    driver_.RunFrames(1);
    source.Stop();
    // Stopping twice must be harmless: the source is already out of the list and at 0.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_THAT(Playing(), IsEmpty());
    driver_.RunFrames(2);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f) << "a stopped source does not advance";
}

TEST_F(AudioSourceTest, ASourceThatIsGoneOrSwitchedOffLeavesTheMixer) {
    struct Case {
        const char* how;
        // Plain function pointers, so the lambdas capture nothing and are given the app and the
        // source.
        void (*end)(App&, AudioSource&);
        bool afterTheFrame;  // the deferred destroy ends it at the end of the frame
    };
    const Case cases[] = {
        {"destroyed", [](App& a, AudioSource& s) { a.Destroy(s.Object()); }, true},
        {"destroyed at once", [](App& a, AudioSource& s) { a.DestroyImmediate(s.Object()); },
         false},
        {"component destroyed", [](App& a, AudioSource& s) { a.DestroyImmediate(s); }, false},
        {"object deactivated", [](App&, AudioSource& s) { s.Object().SetActive(false); }, false},
        {"disabled", [](App&, AudioSource& s) { s.SetEnabled(false); }, false},
    };
    // Plays through all the cases, so one that emptied the whole list instead of removing its own
    // source would be noticed.
    AudioSource& stays = Source(&clip_, true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AudioSource& source = Source(&clip_, true, true);
        ASSERT_THAT(Playing(), ElementsAre(&stays, &source));
        c.end(app(), source);
        if (c.afterTheFrame) {
            EXPECT_THAT(Playing(), ElementsAre(&stays, &source));
            driver_.RunFrames(1);
        }
        EXPECT_THAT(Playing(), ElementsAre(&stays));
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAgainEachTimeItIsEnabled) {
    AudioSource& source = Source(&clip_, true, true);
    // Three frames bring the position to 0.75; switching the object off and on starts again from 0
    // instead of resuming there.
    driver_.RunFrames(3);
    source.Object().SetActive(false);
    source.Object().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    EXPECT_THAT(Playing(), ElementsAre(&source));
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileDisabledWarnsAndDoesNothing) {
    AudioSource& noClip = Source(nullptr, false);
    AudioSource& disabled = Source(&clip_, false);
    // This source has a clip, so only being disabled can stop it from playing, and it gets a
    // different warning.
    disabled.SetEnabled(false);
    LogCapture log;
    noClip.Play();
    disabled.Play();
    EXPECT_FALSE(noClip.IsPlaying());
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("audio source not played: speaker (AudioSource) has no clip",
                            "audio source not played: speaker (AudioSource) is inactive"));
}

/// Writes each report as "play NAME" or "stop NAME".
class RecordingMixer final : public AudioMixer {
public:
    void OnSourcePlay(AudioSource& source) override { Add("play ", source); }
    void OnSourceStop(AudioSource& source) override { Add("stop ", source); }
    std::vector<std::string> reports;

private:
    void Add(const char* what, AudioSource& source) {
        reports.push_back(std::string(what).append(source.Object().Name()));
    }
};

TEST_F(AudioSourceTest, AnInstalledMixerIsToldOfEachPlayAndStop) {
    // Installed before the source is made, so the device hears the first play and the silent
    // mixer's list stays empty.
    RecordingMixer device;
    app().Service<AudioOutput>().SetMixer(&device);
    AudioSource& source = Source(&clip_, true);
    driver_.RunFrames(4);  // the clip ends by itself
    source.Play();
    // Restarting a playing source reports another play with no stop between. With the clip's own
    // end and the switching off, that makes five reports.
    source.Play();
    source.Object().SetActive(false);
    EXPECT_THAT(device.reports, ElementsAre("play speaker", "stop speaker", "play speaker",
                                            "play speaker", "stop speaker"));
    EXPECT_THAT(Playing(), IsEmpty());
    // The mixer is local to this test while the app lives on in the fixture, so it is taken out
    // before it is destroyed.
    app().Service<AudioOutput>().SetMixer(nullptr);
}

// A stop goes to the mixer that was told of the play, even if another was installed in between.
// The first play went to the silent mixer, so Stop() empties its list and the device hears
// nothing. Later the device is told of a play, and the next Play() after its removal first reports
// a stop to it.
TEST_F(AudioSourceTest, AStopIsToldToTheMixerThePlayWasToldTo) {
    AudioSource& source = Source(&clip_, true, true);
    RecordingMixer device;
    app().Service<AudioOutput>().SetMixer(&device);
    source.Stop();
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_THAT(device.reports, IsEmpty());
    source.Play();
    app().Service<AudioOutput>().SetMixer(nullptr);
    source.Play();  // moves back to the silent mixer, ending the play on the device
    EXPECT_THAT(device.reports, ElementsAre("play speaker", "stop speaker"));
    EXPECT_THAT(Playing(), ElementsAre(&source));
}

}  // namespace
}  // namespace engine
