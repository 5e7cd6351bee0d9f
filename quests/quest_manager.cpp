#include "quests/quest_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace quests {
// The tag, a space, the message and the quest's asset name (not its questName), built in a
// buffer kept between lines so that a running quest's updates allocate nothing.
std::string& QuestManager::Line(std::string_view message, const Quest* quest) {
    line_.assign(debugTag).append(" ").append(message).append(quest->engine::Asset::Name());
    return line_;
}

void QuestManager::StartQuest(Quest* quest) {
    if (IsQuestActive(quest)) {
        engine::Log::Error(Line("Quest ", quest).append(" is already started!"));
        return;
    }
    engine::Log::Info(Line("Starting Quest: ", quest));
    quest->StartQuest();
    engine::Log::Info(Line("Quest started: ", quest));
    quest->AddOnQuestUpdated(Quest::Handler::Of<&QuestManager::OnQuestUpdated>(this));
    _onStartQuestEvent.Invoke(quest);
    _quests.push_back(quest);
}

bool QuestManager::IsQuestActive(const Quest* quest) const {
    return Started(quest) && quest->IsActive();
}

bool QuestManager::IsQuestCompleted(const Quest* quest) const {
    return Started(quest) && quest->IsCompleted();
}

void QuestManager::OnDestroy() {
    // Each entry stands for at most one subscription still held.
    for (Quest* quest : _quests) {
        quest->RemoveOnQuestUpdated(Quest::Handler::Of<&QuestManager::OnQuestUpdated>(this));
    }
}

void QuestManager::OnQuestUpdated(Quest* quest) {
    engine::Log::Info(Line("Quest updated: ", quest));
    _onUpdateQuestEvent.Invoke(quest);
    if (!quest->IsCompleted()) return;
    engine::Log::Info(Line("Quest finished: ", quest));
    quest->RemoveOnQuestUpdated(Quest::Handler::Of<&QuestManager::OnQuestUpdated>(this));
    _onFinishQuestEvent.Invoke(quest);
}

bool QuestManager::Started(const Quest* quest) const {
    return std::find(_quests.begin(), _quests.end(), quest) != _quests.end();
}

}  // namespace quests
