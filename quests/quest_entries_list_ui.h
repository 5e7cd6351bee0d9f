#pragma once

#include "engine/core/delegate.h"
#include "framework/list_collection.h"
#include "framework/ui/entries_list_base_ui.h"
#include "quests/quest.h"
#include "quests/quest_collection.h"
#include "quests/quest_entry_ui.h"
#include "quests/quest_event.h"

namespace quests {

/// The on-screen list of a quest collection: one entry per quest, whose toggle announces its
/// quest through questSelectedEvent.
class QuestEntriesListUI final : public framework::EntriesListBaseUI<Quest*, QuestEntryUI> {
public:
    QuestCollection* questsCollection = nullptr;
    /// Raised with the quest of an entry whose toggle is turned on.
    QuestEvent* questSelectedEvent = nullptr;

protected:
    framework::ListCollection<Quest*>& Collection() override { return *questsCollection; }
    /// Shows the quest on the view and points the view's click at it.
    void ModifySpawned(QuestEntryUI& spawnedTemplate, engine::Param<Quest*> entry) override;
};

}  // namespace quests
