#pragma once

#include <string>

#include "dialogue/dialogue_node.h"
#include "framework/variable.h"

namespace dialogue {

/// "ID (KIND)" of the node, such as "greet (TextNode)", or "null".
std::string ValueText(const DialogueNode* node);

/// A shared slot holding a dialogue node. Its start value is never used: a first read without an
/// earlier write yields nullptr.
class DialogueNodeVariable final : public framework::Variable<DialogueNode*> {
protected:
    // The first read comes before any write, when the current value is still none.
    DialogueNode* Init() const override { return nullptr; }
};

}  // namespace dialogue
