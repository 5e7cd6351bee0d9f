#pragma once

#include "framework/typed_game_event.h"
#include "quests/quest.h"

namespace quests {

/// An event that carries a quest.
class QuestEvent final : public framework::OneTypeGameEvent<Quest*> {};

}  // namespace quests
