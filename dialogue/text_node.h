#pragma once

#include <string>

#include "dialogue/audio_clip.h"
#include "dialogue/audio_clip_event.h"
#include "dialogue/character.h"
#include "dialogue/dialogue_node.h"
#include "framework/string_event.h"

namespace dialogue {

/// A line spoken by a character. It waits on its line until the reader is done with it.
class TextNode final : public DialogueNode {
public:
    engine::NodePort& output;
    const dialogue::Character* character = nullptr;
    std::string text;
    framework::StringEvent* showText = nullptr;
    /// Optional; without it the clip is not asked for.
    AudioClipEvent* playAudioEvent = nullptr;
    const AudioClip* audioClip = nullptr;

    TextNode() : output(AddOutput("output")) {}

    /// The speaker, or nullptr.
    const dialogue::Character* Character() const { return character; }

    /// Shows the line, then asks for the clip when there is a clip event.
    void Trigger() override;
    /// The reader has finished the line: announces the successor.
    void Read() { TryRaiseNextDialogueNode(nullptr); }
};

}  // namespace dialogue
