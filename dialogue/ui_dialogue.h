#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/dialogue_graph.h"
#include "dialogue/dialogue_node.h"
#include "dialogue/dialogue_node_event.h"
#include "dialogue/dialogue_option.h"
#include "dialogue/dialogue_option_array_event.h"
#include "dialogue/dialogue_response_button.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "framework/string_event.h"

namespace engine {
class Text;
}  // namespace engine

namespace dialogue {

/// The dialogue box. It plays a graph by following the nodes its nodes announce on `nextNode`,
/// shows the lines and answers they raise, and remembers every line and question it left so the
/// reader can step back, across dialogues, for as long as it lives. Listens only while enabled.
///
/// Scene wiring: answer button I calls SelectOption(I), a continue control ReadDialogue, a back
/// control GoToPreviousTextNode; `onDialogeEnd` says what an ended dialogue does to the box.
class UIDialogue final : public engine::Component {
public:
    engine::Text* text = nullptr;
    engine::Text* characterName = nullptr;
    /// The answer buttons, button I for answer I.
    std::vector<DialogueResponseButton*> dialogueOptions;
    DialogueNodeEvent* nextNode = nullptr;
    framework::StringEvent* showText = nullptr;
    DialogueOptionArrayEvent* showDialogueOptions = nullptr;
    engine::CallbackList<> onDialogeEnd;
    /// Optional, an addition of this game for the numbers a line shows that change (cash, a
    /// price): each "{name}" of a line or an answer's label is given to it, and it appends the
    /// value for that name to `out` and returns true, or returns false to leave "{name}" as
    /// written. Braces that do not close are left as written too.
    std::function<bool(std::string_view name, std::string& out)> fillIn;

    /// Activates the box if needed, hides the answers and triggers the graph's first node without
    /// incoming connections. History, line and speaker shown are kept.
    void StartDialog(DialogueGraph* dialogueGraph);
    /// On a line: asks it for its successor. Otherwise nothing.
    void ReadDialogue();
    /// Hides the answers, then follows answer `index` when a question is current.
    void SelectOption(int index);
    /// Brings back the last line or question left, forgetting it; nothing when there is none.
    void GoToPreviousTextNode();

    /// Shows a line.
    void SetText(const std::string& line);
    /// Fills button I with answer I, shown unless hidden and pressable when usable; buttons
    /// without an answer are hidden.
    void SetOptions(const std::vector<const DialogueOption*>& options);
    /// Hides every answer button.
    void HideOptions();
    /// A line or an answer's text as the box shows it, its names filled in.
    std::string FilledIn(std::string_view text) const;

    /// The node shown, or nullptr before the first dialogue.
    DialogueNode* CurrentNode() const { return currentNode; }
    /// The lines and questions left, oldest first; the back control takes the last.
    const std::vector<DialogueNode*>& CachedNodes() const { return cachedNodesQueue; }

    std::span<const engine::Subscription> Subscriptions() const override;

private:
    void NextNodeHandler(DialogueNode* dialogueNode);
    void TryTriggerNode(DialogueNode* dialogueNode);
    void TryCacheNodes(DialogueNode* node);
    void TrySetCharacterName();

    DialogueNode* currentNode = nullptr;
    // Used as a stack: the back end is the top.
    std::vector<DialogueNode*> cachedNodesQueue;
};

}  // namespace dialogue
