/*
 * Checks the four volume fades that the countdown start and the player's finish set off on the
 * engine and the music. Each row picks an event and a source; the test raises the event inside a
 * frame, then follows the volume frame by frame against the easing formula until the fade has
 * ended.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "sound_scene.h"

namespace audio_camera::testing {
namespace {

enum class Trigger { CountdownStart, PlayerFinished };
enum class Sound { Engine, Music };

struct FadeCase {
    Trigger trigger;
    Sound sound;
    float from;
    float to;
    float duration;
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << (c.sound == Sound::Engine ? "engine" : "music") << " from " << c.from << " to " << c.to;
}

class SoundFade : public SoundScene, public ::testing::WithParamInterface<FadeCase> {
protected:
    framework::GameEvent& Event() {
        return GetParam().trigger == Trigger::CountdownStart ? countdownStart_ : playerFinished_;
    }
    // The music object lives in the persistent scene, so it is looked up there, while the engine
    // source belongs to the race.
    engine::AudioSource& Source() {
        return GetParam().sound == Sound::Engine ? *engineSource_ : MusicSource();
    }
};

// Each fade starts at its own start value, whatever the volume was, and follows the ease-out
// a + (b - a)(1 - 2^(-10 t / T)) in game time to land exactly on its end value.
TEST_P(SoundFade, StartsAtItsStartValueAndEasesOutToItsEnd) {
    const FadeCase& c = GetParam();
    LoadMenuThenRace();
    driver_.RunFrames(5);
    EXPECT_EQ(Source().Volume(), kAuthoredVolume) << "nothing fades before its event";

    RaiseInNextFrame(Event());
    // The volume jumps here from 0.9 to the start value: the event is raised before the tweens
    // run, and the fade shows no progress yet in that frame.
    EXPECT_EQ(Source().Volume(), c.from);
    for (int frame = 1;; ++frame) {
        driver_.RunFrames(1);
        const double t = frame * static_cast<double>(kFrame);
        // The curve only reaches 1 - 2^-10 of the way at t = T, so the end is checked separately
        // and exactly. A 0.3 s fade ends in frame 5 (0.3125 s), a 1 s fade in frame 16.
        if (t >= c.duration) {
            EXPECT_EQ(Source().Volume(), c.to) << "at " << t << " s";
            break;
        }
        const double eased = c.from + (c.to - c.from) * (1.0 - std::exp2(-10.0 * t / c.duration));
        EXPECT_NEAR(Source().Volume(), eased, 1e-6) << "at " << t << " s";
    }
    driver_.RunFrames(10);
    EXPECT_EQ(Source().Volume(), c.to) << "the fade is over";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundFade,
    ::testing::Values(FadeCase{Trigger::CountdownStart, Sound::Engine, 0.0f, 0.5f, 0.3f},
                      FadeCase{Trigger::PlayerFinished, Sound::Engine, 0.5f, 0.0f, 0.3f},
                      FadeCase{Trigger::CountdownStart, Sound::Music, 0.4f, 0.1f, 1.0f},
                      FadeCase{Trigger::PlayerFinished, Sound::Music, 0.1f, 0.4f, 1.0f}));

}  // namespace
}  // namespace audio_camera::testing
