#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "quests/quest.h"

namespace quests {

/// Starts quests, remembers which it started and announces their start, updates and success.
class QuestManager final : public engine::Component {
public:
    /// The prefix of every log line; a space follows it.
    static constexpr std::string_view debugTag = "QuestManager. ";

    engine::CallbackList<Quest*> _onStartQuestEvent;
    engine::CallbackList<Quest*> _onUpdateQuestEvent;
    engine::CallbackList<Quest*> _onFinishQuestEvent;

    /// Starts the quest unless this manager already runs it, which is logged as an error.
    void StartQuest(Quest* quest);
    /// True when this manager started the quest and it is InProgress.
    bool IsQuestActive(const Quest* quest) const;
    /// True when this manager started the quest and it is Success.
    bool IsQuestCompleted(const Quest* quest) const;

protected:
    /// Stops following the quests, which outlive this scene.
    void OnDestroy() override;

private:
    void OnQuestUpdated(Quest* quest);
    bool Started(const Quest* quest) const;
    std::string& Line(std::string_view message, const Quest* quest);

    /// In start order, once per start.
    std::vector<Quest*> _quests;
    std::string line_;
};

}  // namespace quests
