/*
 * Runs the quest listeners and the manager as components of a loaded scene, driven by events
 * raised from outside it. Load stores a builder and loads the scene "Test", whose registered
 * function calls that builder; loading again replaces the scene and destroys the previous
 * components. A raised event passes through a listener's response to the manager or to a recording
 * lambda.
 */
#include "quests/quest_event_listener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log_capture.h"
#include "framework/game_event.h"
#include "quests/quest_event.h"
#include "quests/quest_manager.h"
#include "quests/quest_task_add_unit_event.h"
#include "quests/quest_task_unit_event_listener.h"

namespace quests::testing {
namespace {

// The assets outlive the app, whose shutdown disables (and so unsubscribes) the listeners.
class QuestSceneTest : public ::testing::Test {
protected:
    QuestSceneTest() {
        app_.RegisterScene("Test", [this](engine::Scene& s) { build_(s); });
        // Assigning a bare literal here trips GCC 12's false -Wrestrict at -O3.
        task_.taskName = std::string("T");
        // The task is its own update event and keeps its default unit count, so one raise
        // completes it and, as it is the only task, the quest too.
        task_._onTaskUpdateEvent = &task_;
        quest_.questName = std::string("Q");
        quest_.tasks = {&task_};
    }

    void Load(std::function<void(engine::Scene&)> build) {
        // Must be set before the load, which calls it. It is declared above app_, so it also
        // outlives the scene registration that uses it.
        build_ = std::move(build);
        app_.LoadSceneNow("Test");
    }

    Task task_;
    Quest quest_{"Errand"};
    QuestEvent questSelected_;
    QuestTaskAddUnitEvent addUnit_;
    engine::LogCapture logs_;
    std::function<void(engine::Scene&)> build_;
    engine::App app_;
};

TEST_F(QuestSceneTest, SelectedQuestIsStartedThroughTheManager) {
    QuestManager* manager = nullptr;
    Load([&](engine::Scene& s) {
        manager = &s.CreateObject("Quests").AddComponent<QuestManager>();
        auto& listener = s.CreateObject("Picker").AddComponent<QuestEventListener>();
        listener.gameEvent = &questSelected_;
        listener.response.AddListener([&manager](Quest* quest) { manager->StartQuest(quest); });
    });
    questSelected_.Raise(&quest_);
    EXPECT_TRUE(manager->IsQuestActive(&quest_));
    task_.Raise();
    EXPECT_TRUE(manager->IsQuestCompleted(&quest_));
}

TEST_F(QuestSceneTest, UnitListenerPassesQuestTaskAndUnits) {
    std::vector<std::string> calls;
    Load([&](engine::Scene& s) {
        auto& listener = s.CreateObject("Units").AddComponent<QuestTaskUnitEventListener>();
        listener.gameEvent = &addUnit_;
        listener.response.AddListener([&calls](Quest* quest, Task* task, int32_t units) {
            // The quest's name here is questName, "Q", and not the asset name "Errand" given to
            // the constructor.
            std::string call = quest->Name();
            call.append(" ").append(task->Name()).append(" ").append(std::to_string(units));
            calls.push_back(call);
        });
    });
    addUnit_.Raise(&quest_, &task_, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"Q T 3"}));
}

TEST_F(QuestSceneTest, ManagerDestroyedWithItsSceneNoLongerHearsItsQuests) {
    framework::GameEvent giveUp;
    quest_._onQuestForceEnd = &giveUp;
    Load([&](engine::Scene& s) {
        auto& manager = s.CreateObject("Quests").AddComponent<QuestManager>();
        manager.StartQuest(&quest_);
        manager.StartQuest(&quest_);  // refused: subscribes nothing more
    });
    giveUp.Raise();  // failed quests stay followed while the manager lives
    Load([](engine::Scene&) {});
    // The two starts above logged lines with the same prefix, so they are dropped before checking
    // for silence. The quest still follows its own task and completes even after failing, which
    // gives a living manager something to report.
    logs_.Clear();
    task_.Raise();
    EXPECT_TRUE(quest_.IsCompleted());
    EXPECT_FALSE(logs_.Contains("QuestManager."));
}

}  // namespace
}  // namespace quests::testing
