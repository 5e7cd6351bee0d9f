#pragma once

#include <span>

#include "engine/core/component.h"
#include "framework/game_event.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace audio_camera {

/// The music, kept playing across scene loads on its own object: it fades down when a launch
/// countdown starts and back up when the player's car finishes, in every race of the run. Its
/// object must be a root, created once per run. It only sets the volume of its object's source.
class MusicController : public engine::Component {
public:
    /// Music volume outside a race, and during one.
    static constexpr float kLoudVolume = 0.4f;
    static constexpr float kQuietVolume = 0.1f;
    /// Seconds of game time each fade takes.
    static constexpr float kFadeDuration = 1.0f;

    framework::GameEvent* _onLaunchCountdownStart = nullptr;
    framework::GameEvent* _onPlayerFinishedRace = nullptr;

    std::span<const engine::AssetField> AssetFields() const override;
    std::span<const engine::Subscription> Subscriptions() const override;

protected:
    void Awake() override;

private:
    void OnLaunchCountdownStart();
    void OnPlayerFinishedRace();
    void FadeIn();
    void FadeOut();
    void Fade(float from, float to);
    void FadingVolume(float value);

    engine::AudioSource* audioSource = nullptr;  // its own object's, found once
};

}  // namespace audio_camera
