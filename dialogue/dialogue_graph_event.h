#pragma once

#include "framework/typed_game_event.h"

namespace dialogue {

class DialogueGraph;

/// Asks for a further dialogue to be started.
class DialogueGraphEvent final : public framework::OneTypeGameEvent<DialogueGraph*> {};

}  // namespace dialogue
