#pragma once

#include <cstdint>

#include "framework/event_listener_component.h"
#include "quests/quest.h"
#include "quests/task.h"

namespace quests {

/// Passes each raise of its event (a QuestTaskAddUnitEvent) to its response.
class QuestTaskUnitEventListener final
    : public framework::ThreeTypesEventListener<Quest*, Task*, int32_t> {};

}  // namespace quests
