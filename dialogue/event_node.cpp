/*
 * Runs the node's callbacks, then hands the dialogue straight on.
 */
#include "dialogue/event_node.h"

namespace dialogue {

void EventNode::Trigger() {
    trigger.Invoke();
    TryRaiseNextDialogueNode(nullptr);
}

}  // namespace dialogue
