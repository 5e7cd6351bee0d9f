/*
 * Keeps a source's play state and position and reports starts and stops to a mixer. Play, also run
 * on enabling, picks the app's current mixer; Update moves the position on and wraps or stops at
 * the clip's end.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) {
        std::string line = "audio source not played: ";
        line.append(Describe()).append(clip ? " is inactive" : " has no clip");
        Log::Warning(line);
        return;
    }
    AudioMixer& mixer = GetApp().Service<AudioOutput>().Mixer();
    // A restart on another mixer (one installed meanwhile) ends the play on the old one first.
    if (playing_ && mixer_ != &mixer) mixer_->OnSourceStop(*this);
    playing_ = true;
    playbackTime_ = 0.0f;
    mixer_ = &mixer;
    mixer_->OnSourcePlay(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    playbackTime_ = 0.0f;
    // All state is cleared before the mixer is told, so it sees a stopped source and a nested Stop
    // returns at once.
    AudioMixer* mixer = mixer_;
    mixer_ = nullptr;
    mixer->OnSourceStop(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_) return;
    playbackTime_ += GetTime().UnscaledDeltaTime() * std::max(pitch_, 0.0f);
    const float length = clip ? clip->length : 0.0f;
    if (length <= 0.0f || playbackTime_ < length) return;
    // The remainder keeps the overshoot: with a length of 2, position 2.5 becomes 0.5.
    if (loop)
        playbackTime_ = std::fmod(playbackTime_, length);
    else
        Stop();
}

}  // namespace engine
