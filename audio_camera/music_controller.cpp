/*
 * Moves the volume of one audio source between two fixed levels when race events are raised. The
 * start and finish handlers pick the direction, and a shared tween helper passes each step to the
 * source. There is no per-frame update here; between fades the volume is left alone.
 */
#include "audio_camera/music_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace audio_camera {

void MusicController::Awake() {
    GetApp().DontDestroyOnLoad(Object());
    // Each fade step writes through this pointer, so it has to be set before either event starts a
    // fade.
    audioSource = Object().GetComponent<engine::AudioSource>();
}

void MusicController::OnLaunchCountdownStart() {
    FadeOut();
}

void MusicController::OnPlayerFinishedRace() {
    FadeIn();
}

void MusicController::FadeIn() {
    Fade(kQuietVolume, kLoudVolume);
}

void MusicController::FadeOut() {
    Fade(kLoudVolume, kQuietVolume);
}

void MusicController::Fade(float from, float to) {
    // Starts at the given level whatever the source's volume is at that moment: a fade-out runs
    // from 0.4 to 0.1.
    engine::Tween::Value(Object(), from, to, kFadeDuration).OnUpdate([this](float value) {
        FadingVolume(value);
    });
}

void MusicController::FadingVolume(float value) {
    audioSource->SetVolume(value);
}

std::span<const engine::AssetField> MusicController::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&MusicController::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&MusicController::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
    };
    return fields;
}

std::span<const engine::Subscription> MusicController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&MusicController::_onLaunchCountdownStart,
                   &MusicController::OnLaunchCountdownStart>(),
        engine::On<&MusicController::_onPlayerFinishedRace,
                   &MusicController::OnPlayerFinishedRace>(),
    };
    return subscriptions;
}

}  // namespace audio_camera
