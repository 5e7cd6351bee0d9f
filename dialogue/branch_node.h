#pragma once

#include "dialogue/dialogue_node.h"
#include "framework/bool_variable.h"

namespace dialogue {

/// Passes straight on by a condition, as an event node passes on: through its port "true" while
/// the condition holds, else through "false". An addition of this game: it lets authored data
/// answer differently by what the scene has set (a sale made or refused).
class BranchNode final : public DialogueNode {
public:
    engine::NodePort& whenTrue;
    engine::NodePort& whenFalse;
    /// Required.
    const framework::BoolVariable* condition = nullptr;

    BranchNode() : whenTrue(AddOutput("true")), whenFalse(AddOutput("false")) {}

    /// Announces the successor of the port the condition chooses at once.
    void Trigger() override;
};

}  // namespace dialogue
