/*
 * Steers one audio source along two separate paths: the frame update sets its pitch from the
 * current revs, while two race events start tweens that set its volume. Awake has to run before
 * the first Update, because the maximum it stores is the divisor there. Both event handlers end in
 * the same fade helper and differ only in direction.
 */
#include "audio_camera/car_sound_controller.h"

#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace audio_camera {

void CarSoundController::Awake() {
    maxRPM = static_cast<float>(_playerCar->drivetrain->MaxEngineRPM());
}

void CarSoundController::Update() {
    // Not clamped: with the default offset of 0.5 and a maximum of 8000, 4000 RPM gives pitch 1.0
    // and 8800 RPM gives 1.6.
    EngineSource->SetPitch(PitchOffset + _engineRPM->Value() / maxRPM);
}

void CarSoundController::OnLaunchCountdownStart() {
    FadeIn();
}

void CarSoundController::OnPlayerFinishedRace() {
    FadeOut();
}

void CarSoundController::FadeIn() {
    Fade(0.0f, kEngineVolume);
}

void CarSoundController::FadeOut() {
    Fade(kEngineVolume, 0.0f);
}

void CarSoundController::Fade(float from, float to) {
    // The fade starts from the given value, not from the source's current volume; the lambda then
    // writes each value the tween reports.
    engine::Tween::Value(Object(), from, to, kFadeDuration).OnUpdate([this](float value) {
        FadingVolume(value);
    });
}

void CarSoundController::FadingVolume(float value) {
    EngineSource->SetVolume(value);
}

std::span<const engine::AssetField> CarSoundController::AssetFields() const {
    // Static because the returned span only points at this table, which must outlive the call.
    static const engine::AssetField fields[] = {
        engine::Required<&CarSoundController::_engineRPM>("_engineRPM"),
        engine::Required<&CarSoundController::_playerCar>("_playerCar"),
        engine::Required<&CarSoundController::_engineBackfire>("_engineBackfire"),
        engine::Required<&CarSoundController::_onLaunchCountdownStart>("_onLaunchCountdownStart"),
        engine::Required<&CarSoundController::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
        engine::Optional<&CarSoundController::EngineIdleClip>("EngineIdleClip", "engine_idle"),
        engine::Optional<&CarSoundController::EngineBackFireClip>("EngineBackFireClip",
                                                                  "engine_backfire"),
    };
    return fields;
}

std::span<const engine::Subscription> CarSoundController::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&CarSoundController::_engineBackfire, &CarSoundController::PlayBackfire>(),
        engine::On<&CarSoundController::_onLaunchCountdownStart,
                   &CarSoundController::OnLaunchCountdownStart>(),
        engine::On<&CarSoundController::_onPlayerFinishedRace,
                   &CarSoundController::OnPlayerFinishedRace>(),
    };
    return subscriptions;
}

}  // namespace audio_camera
