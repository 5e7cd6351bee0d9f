/*
 * Checks what a quest manager logs, announces and answers while quests start, advance, fail and
 * finish. Raising updateA_ or updateB_ gives a task one unit, the quest passes the change on to
 * the manager, and the manager calls its callback lists, where the fixture notes each call in
 * calls_. Several tests clear calls_ or the log after their setup, so that only the step under
 * test is compared. In the recorded calls, 0 is a running quest, 1 a failed one and 2 a completed
 * one.
 */
#include "quests/quest_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "framework/game_event.h"
#include "quests/inventory_example.h"
#include "quests/inventory_item.h"
#include "quests/inventory_task.h"

namespace quests::testing {
namespace {

using Texts = std::vector<std::string>;

// A manager whose callback lists record "start", "update" and "finish" with the quest's state,
// and a quest asset "Delivery" (questName "Q") of tasks "A" (two units) and "B" (one unit).
class QuestManagerTest : public ::testing::Test {
protected:
    QuestManagerTest() {
        // Assigning a bare literal here trips GCC 12's false -Wrestrict at -O3.
        a_.taskName = std::string("A");
        a_.maxUnit = 2;
        a_._onTaskUpdateEvent = &updateA_;
        b_.taskName = std::string("B");
        b_.maxUnit = 1;
        b_._onTaskUpdateEvent = &updateB_;
        quest_.questName = std::string("Q");
        quest_.tasks = {&a_, &b_};
        quest_._onQuestForceEnd = &forceEnd_;
        Record(manager_._onStartQuestEvent, "start");
        Record(manager_._onUpdateQuestEvent, "update");
        Record(manager_._onFinishQuestEvent, "finish");
    }

    // The state is read when the callback fires, so "finish 2" shows what a listener sees at that
    // moment, not the state at registration.
    void Record(engine::CallbackList<Quest*>& list, std::string what) {
        list.AddListener([this, what](Quest* quest) {
            std::string call = what;
            call.append(" ").append(std::to_string(static_cast<int>(quest->State())));
            calls_.push_back(call);
        });
    }

    framework::GameEvent updateA_;
    framework::GameEvent updateB_;
    framework::GameEvent forceEnd_;
    Task a_;
    Task b_;
    Quest quest_{"Delivery"};
    Texts calls_;
    engine::LogCapture logs_;
    // Declared last and so destroyed first, while the quest, the events and the log capture still
    // exist.
    QuestManager manager_;
};

TEST_F(QuestManagerTest, StartLogsWithTheAssetNameAndAnnounces) {
    manager_.StartQuest(&quest_);
    EXPECT_EQ(logs_.Texts(engine::LogLevel::Info),
              (Texts{"QuestManager.  Starting Quest: Delivery",
                     "QuestManager.  Quest started: Delivery"}));
    EXPECT_EQ(calls_, (Texts{"start 0"}));
    EXPECT_TRUE(manager_.IsQuestActive(&quest_));
    EXPECT_FALSE(manager_.IsQuestCompleted(&quest_));
}

TEST_F(QuestManagerTest, FinishOnTaskUpdateLogsInOrderAndAnnouncesUpdateThenFinish) {
    manager_.StartQuest(&quest_);
    updateA_.Raise();
    updateA_.Raise();
    calls_.clear();
    logs_.Clear();
    // A already has its two units, so this one unit for B completes the quest. The state is 2 by
    // the time the update is announced, ahead of the finish.
    updateB_.Raise();
    EXPECT_EQ(logs_.Texts(engine::LogLevel::Info),
              (Texts{"Quest: Q Task: B has been updated!", "Quest: Q has been finished!",
                     "Quest: Q has been updated!", "QuestManager.  Quest updated: Delivery",
                     "QuestManager.  Quest finished: Delivery"}));
    EXPECT_EQ(calls_, (Texts{"update 2", "finish 2"}));
    EXPECT_TRUE(manager_.IsQuestCompleted(&quest_));
    EXPECT_FALSE(manager_.IsQuestActive(&quest_));
}

TEST_F(QuestManagerTest, FinishedQuestIsNoLongerFollowed) {
    // With B optional, A's two units are enough to finish the quest, which leaves B free to cause
    // a further update afterwards.
    b_._optional = true;
    manager_.StartQuest(&quest_);
    updateA_.Raise();
    updateA_.Raise();
    calls_.clear();
    updateB_.Raise();  // finishes the quest again, unseen by the manager
    EXPECT_TRUE(calls_.empty());
}

TEST_F(QuestManagerTest, StartingARunningQuestIsRefusedAndChangesNothing) {
    manager_.StartQuest(&quest_);
    updateA_.Raise();
    calls_.clear();
    logs_.Clear();
    manager_.StartQuest(&quest_);
    EXPECT_EQ(logs_.Lines(),
              (std::vector<engine::LogCapture::Line>{
                  {engine::LogLevel::Error, "QuestManager.  Quest Delivery is already started!"}}));
    EXPECT_TRUE(calls_.empty());
    // The unit A gained before the refused start is kept, so the refusal comes before any reset of
    // the tasks.
    EXPECT_EQ(a_.CurrentUnit(), 1);
    updateB_.Raise();  // still followed once
    EXPECT_EQ(calls_, (Texts{"update 0"}));
}

TEST_F(QuestManagerTest, QuestThatEndedStartsAgain) {
    manager_.StartQuest(&quest_);
    forceEnd_.Raise();
    EXPECT_TRUE(quest_.IsFailed());
    EXPECT_EQ(calls_, (Texts{"start 0"}));  // the manager is not told
    EXPECT_FALSE(manager_.IsQuestActive(&quest_));
    logs_.Clear();
    manager_.StartQuest(&quest_);
    EXPECT_TRUE(logs_.Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(manager_.IsQuestActive(&quest_));
    // The second start is recorded with state 0, so the failed quest is running again before the
    // manager announces it.
    EXPECT_EQ(calls_, (Texts{"start 0", "start 0"}));
}

TEST_F(QuestManagerTest, FailedQuestStaysFollowedAndGetsNoFinish) {
    manager_.StartQuest(&quest_);
    forceEnd_.Raise();
    calls_.clear();
    // B gets its unit although the quest has failed; the update arrives with state 1 and no finish
    // follows it.
    updateB_.Raise();
    EXPECT_EQ(calls_, (Texts{"update 1"}));
}

TEST_F(QuestManagerTest, QuestNeverStartedHereIsNeitherActiveNorCompleted) {
    // A new quest calls itself active, so the manager cannot answer from the quest's state alone
    // and must know which quests it started.
    Quest other{"Other"};
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(manager_.IsQuestActive(&other));
    EXPECT_FALSE(manager_.IsQuestCompleted(&other));
}

TEST_F(QuestManagerTest, QuestCompleteAtStartFinishesUnseenByTheManager) {
    InventoryItem key{"Key"};
    InventoryExample bag;
    // The required item is in the bag from the outset, so the task completes inside StartQuest.
    // The quest's own lines appear between the manager's two, and the manager announces only the
    // start, with state 2.
    bag._items = {&key};
    InventoryTask fetch;
    fetch.taskName = std::string("Fetch");
    fetch._onTaskUpdateEvent = &updateA_;
    fetch._requiredItem = &key;
    fetch._inventory = &bag;
    quest_.tasks = {&fetch};
    manager_.StartQuest(&quest_);
    EXPECT_EQ(logs_.Texts(engine::LogLevel::Info),
              (Texts{"QuestManager.  Starting Quest: Delivery",
                     "Quest: Q Task: Fetch has been updated!", "Quest: Q has been finished!",
                     "Quest: Q has been updated!", "QuestManager.  Quest started: Delivery"}));
    EXPECT_EQ(calls_, (Texts{"start 2"}));
    EXPECT_TRUE(manager_.IsQuestCompleted(&quest_));
}

}  // namespace
}  // namespace quests::testing
