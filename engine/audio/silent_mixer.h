#pragma once

#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {

/// A mixer without a device: it keeps the list of playing sources, so that tests and tools can
/// read what would be heard.
class SilentMixer final : public AudioMixer {
public:
    SilentMixer();

    void OnSourcePlay(AudioSource& source) override;
    void OnSourceStop(AudioSource& source) override;

    /// The playing sources, in the order they started.
    const std::vector<AudioSource*>& PlayingSources() const { return playing_; }

private:
    std::vector<AudioSource*> playing_;
};

}  // namespace engine
