#pragma once

#include <span>

#include "car/player_car.h"
#include "engine/core/component.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace audio_camera {

/// The player's engine sound: its pitch follows the revs every frame, from PitchOffset at 0 RPM
/// to PitchOffset + 1 at the maximum; it fades in when the launch countdown starts and out when
/// the player's car finishes. It never starts or chooses a sound, the source plays its own clip.
class CarSoundController : public engine::Component {
public:
    /// Engine volume at the end of the fade-in, and the start of the fade-out.
    static constexpr float kEngineVolume = 0.5f;
    /// Seconds of game time each fade takes.
    static constexpr float kFadeDuration = 0.3f;

    framework::FloatVariable* _engineRPM = nullptr;
    /// The player's car, for its drivetrain's maximum RPM, taken when the component wakes.
    const car::PlayerCar* _playerCar = nullptr;
    /// Raised at the start of each gear engagement; makes no sound.
    framework::GameEvent* _engineBackfire = nullptr;
    framework::GameEvent* _onLaunchCountdownStart = nullptr;
    framework::GameEvent* _onPlayerFinishedRace = nullptr;
    /// Pitch at 0 RPM.
    float PitchOffset = 0.5f;
    /// Plays the engine loop.
    engine::AudioSource* EngineSource = nullptr;
    /// Authored with the engine; no behaviour plays them.
    const engine::AudioClip* EngineIdleClip = nullptr;
    const engine::AudioClip* EngineBackFireClip = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayBackfire() {}
    void OnLaunchCountdownStart();
    void OnPlayerFinishedRace();
    void FadeIn();
    void FadeOut();
    void Fade(float from, float to);
    void FadingVolume(float value);

    float maxRPM = 0.0f;  // the drivetrain's maximum, taken once
};

}  // namespace audio_camera
