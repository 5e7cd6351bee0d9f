#pragma once

#include "framework/event_listener_component.h"
#include "quests/quest.h"

namespace quests {

/// Passes each quest raise of its event (a QuestEvent) to its response.
class QuestEventListener final : public framework::TypeEventListener<Quest*> {};

}  // namespace quests
