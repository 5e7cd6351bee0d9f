#pragma once

#include "dialogue/dialogue_node.h"
#include "engine/core/callback_list.h"

namespace dialogue {

/// Runs the scene's calls and passes straight on to its successor.
class EventNode final : public DialogueNode {
public:
    engine::NodePort& output;
    engine::CallbackList<> trigger;

    EventNode() : output(AddOutput("output")) {}

    /// Invokes `trigger`, then announces the successor at once.
    void Trigger() override;
};

}  // namespace dialogue
