#pragma once

#include "dialogue/dialogue_node_event.h"
#include "engine/graph/node.h"

namespace dialogue {

/// A step of a dialogue. A node shows its content by raising shared events and announces its
/// successor on `nextDialogueNode`; it never talks to the presenter directly and keeps no
/// run-time state. No data flows through its ports, so every output's value stays none.
class DialogueNode : public engine::Node {
public:
    /// The port every connection into the node ends at.
    engine::NodePort& input;
    /// The shared event the node announces its successor on.
    DialogueNodeEvent* nextDialogueNode = nullptr;

    /// What the node does when it becomes the current one.
    virtual void Trigger() = 0;

    /// Raises the node at the first connection of `outputPort` (nullptr: the port "output"), or
    /// nullptr when there is no such port, no connection or the far node is no dialogue node.
    /// Raises nothing when the first connection leads to a removed node, nor (logging an error)
    /// when it is called within a walk through 256 nodes that did not wait for the player.
    void TryRaiseNextDialogueNode(const engine::NodePort* outputPort = nullptr);

protected:
    DialogueNode() : input(AddInput("input")) {}
};

}  // namespace dialogue
