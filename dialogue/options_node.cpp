#include "dialogue/options_node.h"

#include <string>

namespace dialogue {
namespace {

std::string PortName(int index) {
    std::string name = "output ";
    name.append(std::to_string(index));
    return name;
}

}  // namespace

void OptionsNode::AddOption(std::unique_ptr<DialogueOption> option) {
    output.push_back(&AddOutput(PortName(static_cast<int>(options.size()))));
    options.push_back(std::move(option));
}

void OptionsNode::Trigger() {
    std::vector<const DialogueOption*> offered;
    offered.reserve(options.size());
    for (const auto& option : options) offered.push_back(option.get());
    showDialogueOptions->Raise(offered);
}

void OptionsNode::SelectOption(int index) {
    // An unknown name gives nullptr, and an options node has no plain "output" to fall back on,
    // so a bad index ends the dialogue.
    TryRaiseNextDialogueNode(GetOutputPort(PortName(index)));
}

}  // namespace dialogue
