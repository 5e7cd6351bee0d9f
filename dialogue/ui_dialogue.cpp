/*
 * Plays a dialogue graph by reacting to the events its nodes raise. StartDialog triggers the entry
 * node; a triggered node raises a line or a set of answers, which comes back through Subscriptions
 * to SetText or SetOptions. When the reader continues or answers, the current node announces its
 * successor, and NextNodeHandler files the node being left before triggering the next one.
 * currentNode links these steps, and its type decides whether ReadDialogue and SelectOption do
 * anything.
 */
#include "dialogue/ui_dialogue.h"

#include <cstddef>

#include "dialogue/options_node.h"
#include "dialogue/text_node.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace dialogue {
namespace {

// A node with no input port, or none connected, is where a dialogue begins.
bool HasNoIncomingConnection(const engine::Node& node) {
    for (const auto& port : node.Inputs())
        if (port->IsConnected()) return false;
    return true;
}

}  // namespace

std::span<const engine::Subscription> UIDialogue::Subscriptions() const {
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UIDialogue::nextNode, &UIDialogue::NextNodeHandler>(),
        engine::On<&UIDialogue::showText, &UIDialogue::SetText>(),
        engine::On<&UIDialogue::showDialogueOptions, &UIDialogue::SetOptions>(),
    };
    return subscriptions;
}

void UIDialogue::StartDialog(DialogueGraph* dialogueGraph) {
    // Activating subscribes the handlers before the first node raises anything.
    if (!Object().ActiveInHierarchy()) Object().SetActive(true);
    HideOptions();
    // Cleared first, so a graph without an entry node leaves nothing current.
    currentNode = nullptr;
    for (const auto& node : dialogueGraph->Nodes()) {
        if (HasNoIncomingConnection(*node)) {
            currentNode = dynamic_cast<DialogueNode*>(node.get());
            break;
        }
    }
    if (currentNode != nullptr) currentNode->Trigger();
    TrySetCharacterName();
}

void UIDialogue::NextNodeHandler(DialogueNode* dialogueNode) {
    TryCacheNodes(currentNode);
    TryTriggerNode(dialogueNode);
}

void UIDialogue::TryCacheNodes(DialogueNode* node) {
    // Only nodes that wait for the reader are filed. Stepping back onto an EventNode would fire
    // its calls again and move straight on.
    if (dynamic_cast<TextNode*>(node) != nullptr || dynamic_cast<OptionsNode*>(node) != nullptr)
        cachedNodesQueue.push_back(node);
}

void UIDialogue::TryTriggerNode(DialogueNode* dialogueNode) {
    if (dialogueNode == nullptr) {
        onDialogeEnd.Invoke();
        return;
    }
    // Set before Trigger, because an EventNode announces its successor from inside Trigger and
    // re-enters this method. The name is then taken from whichever node is current afterwards.
    currentNode = dialogueNode;
    currentNode->Trigger();
    TrySetCharacterName();
}

void UIDialogue::TrySetCharacterName() {
    const auto* line = dynamic_cast<const TextNode*>(currentNode);
    if (line == nullptr || line->Character() == nullptr) return;
    characterName->SetText(line->Character()->CharacterName());
}

std::string UIDialogue::FilledIn(std::string_view written) const {
    if (!fillIn) return std::string(written);
    std::string out;
    for (std::size_t at = 0; at < written.size();) {
        const std::size_t open = written.find('{', at);
        // Without an opening brace this is npos too, so one test covers both cases. In "Pay
        // {price} now", open is 4 and close is 10, the name is "price", and scanning resumes at
        // 11.
        const std::size_t close =
            open == std::string_view::npos ? open : written.find('}', open + 1);
        if (close == std::string_view::npos) {
            out.append(written.substr(at));
            break;
        }
        out.append(written.substr(at, open - at));
        // A fillIn that returns false must leave `out` untouched, as anything it appended would
        // stay in front of the written "{name}".
        if (!fillIn(written.substr(open + 1, close - open - 1), out))
            out.append(written.substr(open, close + 1 - open));
        at = close + 1;
    }
    return out;
}

void UIDialogue::SetText(const std::string& line) {
    text->SetText(FilledIn(line));
}

void UIDialogue::SetOptions(const std::vector<const DialogueOption*>& options) {
    for (std::size_t i = 0; i < dialogueOptions.size(); ++i) {
        DialogueResponseButton& button = *dialogueOptions[i];
        if (i >= options.size()) {
            button.Object().SetActive(false);
            continue;
        }
        const DialogueOption& option = *options[i];
        // A hidden answer keeps its button, so indices stay aligned: with answer 1 hidden, button
        // 2 still selects answer 2.
        button.Object().SetActive(!option.IsHidden());
        button.SetInteractable(option.CanUse());
        button.SetText(FilledIn(option.Text()));
        button.SetRequirement(option.Requirement());
    }
}

void UIDialogue::HideOptions() {
    for (DialogueResponseButton* button : dialogueOptions) button->Object().SetActive(false);
}

void UIDialogue::ReadDialogue() {
    if (auto* line = dynamic_cast<TextNode*>(currentNode)) line->Read();
}

void UIDialogue::SelectOption(int index) {
    // Hidden before following the answer, since the next node may be a question that shows its own
    // answers during this call.
    HideOptions();
    if (auto* question = dynamic_cast<OptionsNode*>(currentNode)) question->SelectOption(index);
}

void UIDialogue::GoToPreviousTextNode() {
    if (cachedNodesQueue.empty()) return;
    DialogueNode* previous = cachedNodesQueue.back();
    cachedNodesQueue.pop_back();
    // Bypasses NextNodeHandler, so the node stepped back from is not filed. With A and B filed and
    // C current, this shows B and leaves only A.
    TryTriggerNode(previous);
}

}  // namespace dialogue
