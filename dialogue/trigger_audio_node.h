#pragma once

#include "dialogue/audio_clip.h"
#include "dialogue/audio_clip_event.h"
#include "dialogue/dialogue_node.h"

namespace Dialogue_System::Nodes {

/// Asks for a sound and ends its branch there: it has no output, so the dialogue rests on it.
class TriggerAudioNode final : public dialogue::DialogueNode {
public:
    dialogue::AudioClipEvent* startDialogueEvent = nullptr;
    const dialogue::AudioClip* clip = nullptr;

    /// Asks for `clip`; announces no successor.
    void Trigger() override { startDialogueEvent->Raise(clip); }
};

}  // namespace Dialogue_System::Nodes
