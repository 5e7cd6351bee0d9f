/*
 * Passes label and pressability on to the UI parts, which have to be assigned before either call.
 */
#include "dialogue/dialogue_response_button.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace dialogue {

void DialogueResponseButton::SetText(std::string_view text) {
    textMesh->SetText(text);
}

void DialogueResponseButton::SetInteractable(bool interactable) {
    button->interactable = interactable;
}

}  // namespace dialogue
