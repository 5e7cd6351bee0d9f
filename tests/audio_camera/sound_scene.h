#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "audio_camera/car_sound_controller.h"
#include "audio_camera/music_controller.h"
#include "car/drivetrain_settings.h"
#include "car/player_car.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace audio_camera::testing {

/// Raises an event in the Update of the next frame: inside a frame, before the tweens run.
class RaiseInNextUpdate : public engine::Component {
public:
    framework::GameEvent* event = nullptr;

protected:
    void Update() override {
        if (event) std::exchange(event, nullptr)->Raise();
    }
};

/// A menu scene that makes the music, and a race scene with the player's engine sound, on the
/// shared assets of a race. Frames of 1/16 s keep every time exact in binary. Both sources start
/// at an authored volume of 0.9, which no fade starts from.
class SoundScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 16.0f;
    static constexpr float kAuthoredVolume = 0.9f;

    SoundScene() : driver_(kFrame) {
        drivetrain_.maxEngineRPM = 8000;
        engineLoop_.length = 2.0f;
        engineLoop_.loop = true;
        musicTrack_.length = 90.0f;
        musicTrack_.loop = true;
        app().RegisterScene("Menu", [this](engine::Scene& s) { BuildMenu(s); });
        app().RegisterScene("Race", [this](engine::Scene& s) { BuildRace(s); });
    }

    engine::App& app() { return driver_.GetApp(); }

    /// The menu (which makes the music), then the race.
    void LoadMenuThenRace() {
        app().LoadSceneNow("Menu");
        driver_.RunFrames(1);
        app().LoadSceneNow("Race");
    }

    /// Raises the event inside the next frame and runs that frame.
    void RaiseInNextFrame(framework::GameEvent& event) {
        app().ActiveScene()->CreateObject("raiser").AddComponent<RaiseInNextUpdate>().event =
            &event;
        driver_.RunFrames(1);
    }

    engine::SceneObject* MusicObject() { return app().PersistentScene().Find("Music"); }
    engine::AudioSource& MusicSource() {
        return *MusicObject()->GetComponent<engine::AudioSource>();
    }

    framework::FloatVariable rpm_;
    framework::GameEvent backfire_;
    framework::GameEvent countdownStart_;
    framework::GameEvent playerFinished_;
    car::DrivetrainSettings drivetrain_;
    car::PlayerCar playerCar_;
    engine::AudioClip engineLoop_{"engine_loop"};
    engine::AudioClip musicTrack_{"music"};
    engine::AudioClip idle_{"engine_idle"};
    engine::AudioClip backfireClip_{"engine_backfire"};
    engine::HeadlessDriver driver_;
    CarSoundController* carSound_ = nullptr;
    engine::AudioSource* engineSource_ = nullptr;

    static engine::AudioSource& LoopingSource(engine::SceneObject& o, const engine::AudioClip& c) {
        auto& source = o.AddComponent<engine::AudioSource>();
        source.clip = &c;
        source.loop = true;
        source.SetVolume(kAuthoredVolume);
        return source;
    }

    void BuildMenu(engine::Scene& s) {
        engine::SceneObject& music = s.CreateObject("Music");
        LoopingSource(music, musicTrack_);
        auto& controller = music.AddComponent<MusicController>();
        controller._onLaunchCountdownStart = &countdownStart_;
        controller._onPlayerFinishedRace = &playerFinished_;
    }

    // The controller sits on the car and drives a source on a child, as a car prefab holds it.
    void BuildRace(engine::Scene& s) {
        engine::SceneObject& car = s.CreateObject("PlayerCar");
        engineSource_ = &LoopingSource(s.CreateObject("EngineAudio", &car), engineLoop_);
        carSound_ = &car.AddComponent<CarSoundController>();
        carSound_->_engineRPM = &rpm_;
        playerCar_.drivetrain = &drivetrain_;
        carSound_->_playerCar = &playerCar_;
        carSound_->_engineBackfire = &backfire_;
        carSound_->_onLaunchCountdownStart = &countdownStart_;
        carSound_->_onPlayerFinishedRace = &playerFinished_;
        carSound_->EngineSource = engineSource_;
        carSound_->EngineIdleClip = &idle_;
        carSound_->EngineBackFireClip = &backfireClip_;
    }
};

}  // namespace audio_camera::testing
