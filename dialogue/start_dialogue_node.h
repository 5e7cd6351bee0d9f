#pragma once

#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_graph_event.h"
#include "dialogue/dialogue_node.h"

namespace dialogue {

/// Hands over to a further dialogue. Its own output is never followed.
class StartDialogueNode final : public DialogueNode {
public:
    engine::NodePort& output;
    DialogueGraphEvent* startDialogueEvent = nullptr;
    DialogueGraph* nextDialogue = nullptr;

    StartDialogueNode() : output(AddOutput("output")) {}

    /// Asks for `nextDialogue` to be started; announces no successor.
    void Trigger() override { startDialogueEvent->Raise(nextDialogue); }
};

}  // namespace dialogue
