#include "audio_camera/music_controller.h"

#include <gtest/gtest.h>

#include "sound_scene.h"

namespace audio_camera::testing {
namespace {

// A retry reloads the race: the music plays on without a restart and fades down again at the
// next countdown and back up at the next finish.
TEST_F(SoundScene, TheMusicSurvivesSceneLoadsAndFollowsEveryRace) {
    app().LoadSceneNow("Menu");
    driver_.RunFrames(4);
    ASSERT_NE(MusicObject(), nullptr) << "moved out of the menu when created";
    engine::AudioSource& music = MusicSource();

    for (int race = 1; race <= 2; ++race) {
        SCOPED_TRACE(::testing::Message() << "race " << race);
        const float before = music.PlaybackTime();
        app().LoadSceneNow("Race");
        EXPECT_EQ(app().ActiveScene()->Find("Music"), nullptr);
        ASSERT_EQ(&MusicSource(), &music);
        driver_.RunFrames(2);
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_FLOAT_EQ(music.PlaybackTime(), before + 2 * kFrame) << "not restarted";

        countdownStart_.Raise();
        driver_.RunFor(1.0);
        EXPECT_EQ(music.Volume(), MusicController::kQuietVolume);
        playerFinished_.Raise();
        driver_.RunFor(1.0);
        EXPECT_EQ(music.Volume(), MusicController::kLoudVolume);
    }
    EXPECT_EQ(app().PersistentScene().RootObjects().size(), 1u);
}

}  // namespace
}  // namespace audio_camera::testing
