#include "quests/quest_entries_list_ui.h"

namespace quests {

void QuestEntriesListUI::ModifySpawned(QuestEntryUI& spawnedTemplate,
                                       framework::Param<Quest*> entry) {
    spawnedTemplate.SetEntry(entry);
    spawnedTemplate.selection = {questSelectedEvent, entry};
    spawnedTemplate.onClickedCallback =
        framework::Action<>::Of<&QuestSelection::Raise>(&spawnedTemplate.selection);
}

}  // namespace quests
