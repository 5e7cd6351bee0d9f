/*
 * Reads the condition at each trigger and passes on through the matching port.
 */
#include "dialogue/branch_node.h"

namespace dialogue {

void BranchNode::Trigger() {
    TryRaiseNextDialogueNode(condition->Value() ? &whenTrue : &whenFalse);
}

}  // namespace dialogue
