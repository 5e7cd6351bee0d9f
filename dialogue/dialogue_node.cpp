#include "dialogue/dialogue_node.h"

namespace dialogue {

void DialogueNode::TryRaiseNextDialogueNode(const engine::NodePort* outputPort) {
    if (outputPort == nullptr) outputPort = GetOutputPort("output");
    if (outputPort == nullptr || !outputPort->IsConnected()) {
        nextDialogueNode->Raise(nullptr);
        return;
    }
    // Only the first link counts; a dead one leaves the dialogue where it is.
    const engine::NodePort* connected = outputPort->GetConnection(0);
    if (connected == nullptr) return;
    nextDialogueNode->Raise(dynamic_cast<DialogueNode*>(&connected->GetNode()));
}

}  // namespace dialogue
