/*
 * Checks the player's engine sound: its pitch follows the revs on every frame, a backfire leaves
 * the audio as it was, and a disabled controller ignores race events. The shared fixture loads the
 * menu, which makes the music, and then the race with the car. Tests write the RPM variable or
 * raise events, run frames and read the audio source.
 */
#include "audio_camera/car_sound_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/tween/tweens.h"
#include "sound_scene.h"

namespace audio_camera::testing {
namespace {

struct PitchCase {
    float offset;
    float rpm;
    float pitch;
};

void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << c.rpm << " RPM with offset " << c.offset;
}

class EnginePitch : public SoundScene, public ::testing::WithParamInterface<PitchCase> {};

// Read back through the mixer, which is what the player would hear.
TEST_P(EnginePitch, IsTheOffsetPlusTheShareOfTheMaximumRPM) {
    LoadMenuThenRace();
    // Set after the load, so the row only passes if the controller reads the offset when it
    // computes the pitch.
    carSound_->PitchOffset = GetParam().offset;
    rpm_.SetValue(GetParam().rpm);
    driver_.RunFrames(1);
    const auto& playing = app().Service<engine::AudioOutput>().Silent().PlayingSources();
    ASSERT_THAT(playing, ::testing::Contains(engineSource_));
    EXPECT_FLOAT_EQ(engineSource_->Pitch(), GetParam().pitch);
}

// Pitch = offset + rpm / 8000 with no upper limit: 8200 RPM gives 0.5 + 1.025 = 1.525.
INSTANTIATE_TEST_SUITE_P(
    Table, EnginePitch,
    ::testing::Values(PitchCase{0.5f, 0.0f, 0.5f}, PitchCase{0.5f, 8000.0f, 1.5f},
                      PitchCase{0.5f, 4000.0f, 1.0f}, PitchCase{0.5f, 2000.0f, 0.75f},
                      // Past the maximum on the rev limiter's bounce.
                      PitchCase{0.5f, 8200.0f, 1.525f}, PitchCase{0.8f, 0.0f, 0.8f},
                      PitchCase{0.8f, 8000.0f, 1.8f}, PitchCase{0.0f, 6000.0f, 0.75f}));

TEST_F(SoundScene, PitchFollowsTheRPMEveryFrameIncludingAfterTheFinish) {
    LoadMenuThenRace();
    std::vector<float> pitches;
    playerFinished_.Raise();
    // Five frames of 1/16 s last 0.3125 s, longer than the engine's 0.3 s fade at the finish, so
    // the pitch is still being written when the fade ends.
    for (float rpm : {7900.0f, 8000.0f, 7800.0f, 8000.0f, 0.0f}) {
        rpm_.SetValue(rpm);
        driver_.RunFrames(1);
        pitches.push_back(engineSource_->Pitch());
    }
    using ::testing::FloatEq;
    EXPECT_THAT(pitches, ::testing::ElementsAre(FloatEq(1.4875f), FloatEq(1.5f), FloatEq(1.475f),
                                                FloatEq(1.5f), FloatEq(0.5f)));
}

TEST_F(SoundScene, TheBackfireMakesNoSound) {
    LoadMenuThenRace();
    rpm_.SetValue(6000.0f);
    driver_.RunFrames(3);
    const auto& playing = app().Service<engine::AudioOutput>().Silent().PlayingSources();
    // A copy, because playing refers to the output's own list and would show a new source on both
    // sides of the comparison.
    const std::vector<engine::AudioSource*> before(playing.begin(), playing.end());
    const float position = engineSource_->PlaybackTime();
    // No frame runs between here and the checks, so the playback time can be compared exactly.
    for (int i = 0; i < 3; ++i) backfire_.Raise();
    EXPECT_EQ(std::vector<engine::AudioSource*>(playing.begin(), playing.end()), before);
    EXPECT_EQ(engineSource_->Volume(), kAuthoredVolume);
    EXPECT_EQ(engineSource_->PlaybackTime(), position) << "the engine loop was not restarted";
    EXPECT_EQ(app().Service<engine::Tweens>().RunningCount(), 0u);
}

TEST_F(SoundScene, ADisabledControllerIgnoresTheCountdownAndTheFinish) {
    LoadMenuThenRace();
    carSound_->SetEnabled(false);
    MusicObject()->GetComponent<MusicController>()->SetEnabled(false);
    countdownStart_.Raise();
    playerFinished_.Raise();
    // 20 frames are 1.25 s, enough for the 0.3 s engine fade and the 1 s music fade to finish had
    // either begun.
    driver_.RunFrames(20);
    EXPECT_EQ(engineSource_->Volume(), kAuthoredVolume);
    EXPECT_EQ(MusicSource().Volume(), kAuthoredVolume);

    // Only the car's controller comes back, so the same event now fades the engine while the music
    // keeps its authored volume.
    carSound_->SetEnabled(true);
    countdownStart_.Raise();
    driver_.RunFrames(20);
    EXPECT_EQ(engineSource_->Volume(), CarSoundController::kEngineVolume);
    EXPECT_EQ(MusicSource().Volume(), kAuthoredVolume);
}

}  // namespace
}  // namespace audio_camera::testing
