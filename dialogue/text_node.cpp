/*
 * Puts the line out before asking for its optional sound.
 */
#include "dialogue/text_node.h"

namespace dialogue {

void TextNode::Trigger() {
    showText->Raise(text);
    if (playAudioEvent != nullptr) playAudioEvent->Raise(audioClip);
}

}  // namespace dialogue
