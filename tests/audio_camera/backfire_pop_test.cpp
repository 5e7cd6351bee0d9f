/*
 * Tests that raising the backfire event plays the pop from its start, and that a pop which is
 * disabled, deactivated or destroyed stops listening. The fixture builds a scene with one car on a
 * headless driver and hands the audio output a mixer that only counts, so a play shows up as a
 * number without a sound device. The tests move time on by running frames of fixed length, which
 * makes playback positions predictable.
 */
#include "audio_camera/backfire_pop.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "framework/game_event.h"

namespace audio_camera::testing {
namespace {

/// Counts what a device would be told.
class PlayCounter : public engine::AudioMixer {
public:
    // A restart of a source that is still playing counts as a play of its own.
    void OnSourcePlay(engine::AudioSource&) override { ++plays; }
    void OnSourceStop(engine::AudioSource&) override { ++stops; }
    int plays = 0;
    int stops = 0;
};

/// A car with the pop on it and its source on a child, in frames of 1/16 s.
class BackfirePopTest : public ::testing::Test {
protected:
    // A power of two, so multiples of it are exact in float and playback times can be compared
    // with EXPECT_EQ. The clip's 0.25 s are four such frames.
    static constexpr float kFrame = 1.0f / 16.0f;

    BackfirePopTest() : driver_(kFrame) {
        clip_.length = 0.25f;
        // Set before the scene loads, so that a play during loading would be counted too.
        app().Service<engine::AudioOutput>().SetMixer(&mixer_);
        app().RegisterScene("Race", [this](engine::Scene& s) {
            car_ = &s.CreateObject("PlayerCar");
            source_ = &s.CreateObject("BackfireAudio", car_).AddComponent<engine::AudioSource>();
            source_->clip = &clip_;
            // Otherwise the source would start with the scene, and the tests could not begin from
            // silence and a count of 0.
            source_->playOnAwake = false;
            pop_ = &car_->AddComponent<BackfirePop>();
            pop_->_engineBackfire = &backfire_;
            pop_->source = source_;
        });
        app().LoadSceneNow("Race");
        driver_.RunFrames(2);
    }

    engine::App& app() { return driver_.GetApp(); }

    PlayCounter mixer_;  // outlives the app's scenes
    // The event and the clip also stand before driver_: members are destroyed in reverse order,
    // and the scene's components point at both.
    framework::GameEvent backfire_;
    engine::AudioClip clip_{"engine_backfire"};
    engine::HeadlessDriver driver_;
    engine::SceneObject* car_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    BackfirePop* pop_ = nullptr;
};

TEST_F(BackfirePopTest, EachRaisePlaysThePopFromItsStart) {
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(mixer_.plays, 0);

    backfire_.Raise();
    EXPECT_TRUE(source_->IsPlaying());
    driver_.RunFrames(2);
    EXPECT_EQ(source_->PlaybackTime(), 2 * kFrame);

    backfire_.Raise();
    EXPECT_EQ(source_->PlaybackTime(), 0.0f) << "a pop cuts off the one still sounding";
    EXPECT_EQ(mixer_.plays, 2);
    // Four frames reach the clip's end only when counted from the restart; the first raise lies
    // six frames back.
    driver_.RunFrames(4);
    EXPECT_FALSE(source_->IsPlaying()) << "a single play ends with its clip";

    backfire_.Raise();
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_EQ(mixer_.plays, 3);
}

// The callback gets the app, the car and the pop because each way of silencing acts on a different
// one of them.
struct QuietCase {
    const char* how;
    std::function<void(engine::App&, engine::SceneObject& car, BackfirePop& pop)> silence;
};

// GoogleTest finds this by argument-dependent lookup and shows the text in place of the object's
// bytes.
void PrintTo(const QuietCase& c, std::ostream* os) {
    *os << c.how;
}

class QuietPop : public BackfirePopTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietPop, NoLongerListensToTheBackfire) {
    GetParam().silence(app(), *car_, *pop_);
    // Leaves room for a change that takes effect only while a frame runs. In the destroyed case
    // car_ and pop_ must not be used after this.
    driver_.RunFrames(1);
    // Stricter than silence alone: a handler that stayed subscribed and ignored the event would
    // fail here.
    EXPECT_EQ(backfire_.SubscriberCount(), 0u);
    backfire_.Raise();
    EXPECT_EQ(mixer_.plays, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietPop,
    ::testing::Values(QuietCase{"disabled", [](engine::App&, engine::SceneObject&,
                                               BackfirePop& pop) { pop.SetEnabled(false); }},
                      QuietCase{"deactivated", [](engine::App&, engine::SceneObject& car,
                                                  BackfirePop&) { car.SetActive(false); }},
                      QuietCase{"destroyed", [](engine::App& app, engine::SceneObject& car,
                                                BackfirePop&) { app.Destroy(car); }}));

TEST_F(BackfirePopTest, PopsAgainOnceReEnabled) {
    pop_->SetEnabled(false);
    pop_->SetEnabled(true);
    backfire_.Raise();
    // Exactly one: a subscription left over from before the switch would make a raise play the pop
    // twice.
    EXPECT_EQ(backfire_.SubscriberCount(), 1u);
    EXPECT_EQ(mixer_.plays, 1);
}

TEST_F(BackfirePopTest, WithoutAClipEveryPopIsSilentAndUntold) {
    source_->clip = nullptr;
    // Capturing starts after the scene has loaded, so the log holds only what the two raises
    // cause.
    engine::LogCapture log;
    backfire_.Raise();
    backfire_.Raise();
    EXPECT_EQ(mixer_.plays, 0);
    EXPECT_TRUE(log.Lines().empty()) << "a missing clip is told once, when the data is loaded";
}

}  // namespace
}  // namespace audio_camera::testing
