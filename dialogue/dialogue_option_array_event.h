#pragma once

#include <vector>

#include "framework/typed_game_event.h"

namespace dialogue {

class DialogueOption;

/// Carries the answers to show, in their node's order; the node keeps owning them.
class DialogueOptionArrayEvent final
    : public framework::OneTypeGameEvent<std::vector<const DialogueOption*>> {};

}  // namespace dialogue
