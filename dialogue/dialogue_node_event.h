#pragma once

#include "framework/typed_game_event.h"

namespace dialogue {

class DialogueNode;

/// Announces the node that comes next; nullptr ends the dialogue.
class DialogueNodeEvent final : public framework::OneTypeGameEvent<DialogueNode*> {};

}  // namespace dialogue
