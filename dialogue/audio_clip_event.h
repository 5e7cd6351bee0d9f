#pragma once

#include "framework/typed_game_event.h"

namespace dialogue {

class AudioClip;

/// Asks for a sound to be played; nullptr when the node names no clip.
class AudioClipEvent final : public framework::OneTypeGameEvent<const AudioClip*> {};

}  // namespace dialogue
