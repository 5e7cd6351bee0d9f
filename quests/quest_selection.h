#pragma once

#include "quests/quest.h"
#include "quests/quest_event.h"

namespace quests {

/// A quest to announce through a quest event. Kept in a list entry, it lets the entry's click
/// action be a plain member-function action, built without allocating on every refresh.
class QuestSelection {
public:
    QuestEvent* event = nullptr;
    Quest* quest = nullptr;

    /// Raises event with quest.
    void Raise() const { event->Raise(quest); }
};

}  // namespace quests
