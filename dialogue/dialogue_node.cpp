#include "dialogue/dialogue_node.h"

#include <string>

#include "engine/assets/json_reader.h"
#include "engine/core/log.h"

namespace dialogue {
namespace {

// A node that passes on at once (an event node) triggers its successor inside this call, so a
// walk nests one call per node until a node waits for the player. A loaded graph cannot loop
// that way (its reader refuses it); one built in code still could, and past this depth the walk
// stops instead of running out of stack. No dialogue passes so many nodes in one go.
constexpr int kMaxNestedPasses = 256;
thread_local int nestedPasses = 0;

class NestedPass {
public:
    NestedPass() { ++nestedPasses; }
    ~NestedPass() { --nestedPasses; }
    NestedPass(const NestedPass&) = delete;
    NestedPass& operator=(const NestedPass&) = delete;
};

}  // namespace

void DialogueNode::TryRaiseNextDialogueNode(const engine::NodePort* outputPort) {
    if (nestedPasses >= kMaxNestedPasses) {
        std::string line = "[Dialogue] the dialogue passed ";
        line.append(std::to_string(kMaxNestedPasses))
            .append(" nodes in a row that do not wait for the player, a loop; it stops at node ")
            .append(engine::Quoted(Id()));
        engine::Log::Error(line);
        return;
    }
    const NestedPass pass;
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
