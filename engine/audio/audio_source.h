#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixer;

/// Plays a clip on its object. With playOnAwake and a clip it plays each time it is enabled;
/// disabling or destroying it stops it. While playing, the app's mixer knows it and reads its
/// volume and pitch.
///
/// The play position runs on unscaled time times the pitch: sound keeps its pace when the game
/// is slowed or paused, as a device would play it, and a higher pitch gets through the clip
/// faster. A clip without a length plays until stopped.
class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    /// Starts over at the end of the clip instead of stopping.
    bool loop = false;
    bool playOnAwake = true;

    /// Plays the clip from its start, also when already playing. Without a clip, or on a source
    /// that is not active and enabled, nothing happens and a warning is logged.
    void Play();
    /// Stops and rewinds; nothing happens when not playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// Seconds into the clip, 0 when stopped.
    float PlaybackTime() const { return playbackTime_; }

    float Volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    /// Playback rate; 1 is the clip's own pitch.
    float Pitch() const { return pitch_; }
    /// Negative pitches hold the play position still.
    void SetPitch(float pitch) { pitch_ = pitch; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float playbackTime_ = 0.0f;
    bool playing_ = false;
    AudioMixer* mixer_ = nullptr;  // the one told of the current play, told of its stop too
};

}  // namespace engine
