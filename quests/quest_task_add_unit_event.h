#pragma once

#include <cstdint>

#include "framework/typed_game_event.h"
#include "quests/quest.h"
#include "quests/task.h"

namespace quests {

/// An event that carries a quest, one of its tasks and a number of units, for authored wiring.
class QuestTaskAddUnitEvent final : public framework::ThreeTypeGameEvent<Quest*, Task*, int32_t> {};

}  // namespace quests
