#pragma once

#include <memory>
#include <vector>

#include "dialogue/dialogue_node.h"
#include "dialogue/dialogue_option.h"
#include "dialogue/dialogue_option_array_event.h"

namespace dialogue {

/// A choice between answers. Answer I leaves through its own output port "output I"; the node
/// waits until an answer is chosen.
class OptionsNode final : public DialogueNode {
public:
    DialogueOptionArrayEvent* showDialogueOptions = nullptr;

    /// Appends an answer together with its output port.
    void AddOption(std::unique_ptr<DialogueOption> option);

    /// The answers' ports, port I for answer I.
    const std::vector<engine::NodePort*>& Output() const { return output; }
    /// The answers, in the order offered.
    const std::vector<std::unique_ptr<DialogueOption>>& Options() const { return options; }

    /// Offers every answer, hidden ones too: what to show is the presenter's call.
    void Trigger() override;
    /// Follows the port of answer `index`; an index without an answer ends the dialogue.
    void SelectOption(int index);

private:
    // Kept in step by AddOption, which is why neither is open to direct edits.
    std::vector<engine::NodePort*> output;
    std::vector<std::unique_ptr<DialogueOption>> options;
};

}  // namespace dialogue
