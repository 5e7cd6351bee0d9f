#include "engine/audio/silent_mixer.h"

#include <algorithm>

namespace engine {

SilentMixer::SilentMixer() {
    // Starting sounds in a running scene should not reach the heap.
    playing_.reserve(16);
}

void SilentMixer::OnSourcePlay(AudioSource& source) {
    if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end())
        playing_.push_back(&source);
}

void SilentMixer::OnSourceStop(AudioSource& source) {
    std::erase(playing_, &source);
}

}  // namespace engine
