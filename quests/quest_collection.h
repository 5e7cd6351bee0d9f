#pragma once

#include "framework/list_collection.h"
#include "quests/quest.h"

namespace quests {

/// An observable list of quests, such as the ones a quest list view shows.
class QuestCollection final : public framework::ListCollection<Quest*> {};

}  // namespace quests
