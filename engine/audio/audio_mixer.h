#pragma once

namespace engine {

class AudioSource;

/// Where audio sources report that they start and stop playing. A mixer reads the volume, pitch,
/// clip and play position of the sources it was told about whenever it mixes; sources keep no
/// other tie to it. The headless mixer only lists them; a device mixer plays them.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    /// The source begins its clip from the start; also called when it restarts while playing.
    virtual void OnSourcePlay(AudioSource& source) = 0;
    /// The source has stopped: stopped, ended, disabled or destroyed.
    virtual void OnSourceStop(AudioSource& source) = 0;
};

}  // namespace engine
