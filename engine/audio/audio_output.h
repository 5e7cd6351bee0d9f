#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/audio/silent_mixer.h"
#include "engine/core/app_service.h"

namespace engine {

class App;

/// The app's audio output: the mixer every audio source reports to. It is the silent mixer until
/// a backend installs its device's mixer, which it does at start-up, before any source plays.
class AudioOutput final : public AppService {
public:
    explicit AudioOutput(App&) {}

    /// The mixer sources report to now.
    AudioMixer& Mixer() { return *mixer_; }
    /// Sends sources that start from now on to this mixer; nullptr returns to the silent one. The
    /// mixer must outlive the app's scenes.
    void SetMixer(AudioMixer* mixer) { mixer_ = mixer ? mixer : &silent_; }
    /// The built-in mixer without a device.
    SilentMixer& Silent() { return silent_; }

private:
    SilentMixer silent_;
    AudioMixer* mixer_ = &silent_;
};

}  // namespace engine
