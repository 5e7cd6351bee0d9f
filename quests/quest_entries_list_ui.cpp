/*
 * Fills a spawned entry and wires its click to raise questSelectedEvent with the quest, through
 * the selection kept in the entry.
 */
#include "quests/quest_entries_list_ui.h"

namespace quests {

void QuestEntriesListUI::ModifySpawned(QuestEntryUI& spawnedTemplate, engine::Param<Quest*> entry) {
    spawnedTemplate.SetEntry(entry);
    spawnedTemplate.selection = {questSelectedEvent, entry};
    spawnedTemplate.onClickedCallback =
        engine::Action<>::Of<&QuestSelection::Raise>(&spawnedTemplate.selection);
}

}  // namespace quests
