/*
 * Drives a quest through the events of its tasks and checks its state, progress, log lines and
 * notifications. Raising an update event advances a task, which makes the quest log, check whether
 * it is finished and call its handler, here OnQuest. The force end event instead ends the quest at
 * once, with success or failure depending on its tasks. Each test calls StartQuest before it
 * raises an event.
 */
#include "quests/quest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "framework/game_event.h"

namespace quests::testing {
namespace {

using Texts = std::vector<std::string>;

// A quest "Q" of two tasks, "A" of two units and "B" of one, each with its own update event.
class QuestTest : public ::testing::Test {
protected:
    QuestTest() {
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
        quest_.AddOnQuestUpdated(Handler());
    }

    Quest::Handler Handler() { return Quest::Handler::Of<&QuestTest::OnQuest>(this); }

    void OnQuest(Quest* quest) {
        // The numbers seen in the tests are 0 for in progress, 1 for failed and 2 for completed.
        updates_.push_back(std::to_string(static_cast<int>(quest->State())));
    }
    Texts Logs() const { return logs_.Texts(engine::LogLevel::Info); }

    // The events stand before the tasks and the quest that point to them, so they are destroyed
    // after them.
    framework::GameEvent updateA_;
    framework::GameEvent updateB_;
    framework::GameEvent forceEnd_;
    Task a_;
    Task b_;
    Quest quest_{"QuestAsset"};
    Texts updates_;
    engine::LogCapture logs_;
};

TEST_F(QuestTest, LastTaskUpdateLogsFinishedBeforeUpdatedAndNotifiesWithSuccess) {
    quest_.StartQuest();
    updateA_.Raise();
    updateA_.Raise();
    logs_.Clear();
    updateB_.Raise();
    EXPECT_EQ(Logs(), (Texts{"Quest: Q Task: B has been updated!", "Quest: Q has been finished!",
                             "Quest: Q has been updated!"}));
    // This list was not cleared: the two zeros come from the updates of A, the 2 from that of B.
    EXPECT_EQ(updates_, (Texts{"0", "0", "2"}));
    EXPECT_TRUE(quest_.IsCompleted());
}

TEST_F(QuestTest, OrdinaryTaskUpdateLogsTaskThenQuest) {
    quest_.StartQuest();
    updateA_.Raise();
    EXPECT_EQ(Logs(), (Texts{"Quest: Q Task: A has been updated!", "Quest: Q has been updated!"}));
    EXPECT_TRUE(quest_.IsActive());
    EXPECT_TRUE(logs_.Texts(engine::LogLevel::Error).empty());
}

TEST_F(QuestTest, OptionalTaskAtZeroDoesNotBlockButCountsInProgress) {
    a_._optional = true;
    quest_.StartQuest();
    updateB_.Raise();
    EXPECT_TRUE(quest_.IsCompleted());
    // A has 0 of 2 units and B 1 of 1, so the mean is (0 + 1) / 2, even though the quest is
    // completed.
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 0.5f);
}

TEST_F(QuestTest, ProgressIsTheMeanOfTaskProgress) {
    quest_.StartQuest();
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 0.0f);
    updateA_.Raise();
    // A is half done and B not begun: (0.5 + 0) / 2. After B it is (0.5 + 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 0.25f);
    updateB_.Raise();
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 0.75f);
    updateA_.Raise();
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 1.0f);
}

TEST_F(QuestTest, ForceEndWithIncompleteTaskFailsSilentlyAndTasksKeepRunning) {
    quest_.StartQuest();
    updateA_.Raise();
    updates_.clear();
    logs_.Clear();
    forceEnd_.Raise();
    EXPECT_TRUE(quest_.IsFailed());
    EXPECT_EQ(Logs(), (Texts{"Quest: Q has been finished!"}));
    EXPECT_TRUE(updates_.empty());
    forceEnd_.Raise();  // no longer followed
    EXPECT_EQ(Logs().size(), 1u);

    // A reaches 2 of 2, but B is still open and the quest stays failed. The update of B then turns
    // the failed quest into a completed one.
    updateA_.Raise();
    EXPECT_TRUE(quest_.IsFailed());
    updateB_.Raise();
    EXPECT_TRUE(quest_.IsCompleted());
    EXPECT_EQ(updates_, (Texts{"1", "2"}));
}

TEST_F(QuestTest, ForceEndWithAllTasksDoneSucceeds) {
    a_._optional = true;
    b_._optional = true;
    quest_.StartQuest();
    // Both tasks are at zero units, but being optional they do not make the forced end a failure.
    forceEnd_.Raise();
    EXPECT_TRUE(quest_.IsCompleted());
}

TEST_F(QuestTest, EveryUpdateAfterCompletionFinishesAgain) {
    b_._optional = true;
    a_.maxUnit = 1;
    quest_.StartQuest();
    // B is optional, so A alone completes the quest here. The later update of B logs the finish a
    // second time.
    updateA_.Raise();
    logs_.Clear();
    updateB_.Raise();
    EXPECT_EQ(Logs(), (Texts{"Quest: Q Task: B has been updated!", "Quest: Q has been finished!",
                             "Quest: Q has been updated!"}));
}

TEST_F(QuestTest, RestartReturnsToInProgressAndNotifiesTwicePerUpdate) {
    quest_.StartQuest();
    updateB_.Raise();
    forceEnd_.Raise();
    ASSERT_TRUE(quest_.IsFailed());
    quest_.StartQuest();
    EXPECT_TRUE(quest_.IsActive());
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 0.0f);
    updates_.clear();
    // B ended in the first run, so one raise advances it once. Both starts left a handler on it,
    // though, and the quest is told twice.
    updateB_.Raise();
    EXPECT_EQ(updates_, (Texts{"0", "0"}));
}

TEST_F(QuestTest, TaskSharedByTwoQuestsAdvancesBoth) {
    Quest other{"Other"};
    other.questName = std::string("O");
    other.tasks = {&b_};
    quest_.StartQuest();
    other.StartQuest();
    updateB_.Raise();
    EXPECT_TRUE(other.IsCompleted());
    EXPECT_TRUE(quest_.IsActive());
    EXPECT_FLOAT_EQ(quest_.GetProgress(), 0.5f);
}

TEST_F(QuestTest, RemovedHandlerIsNoLongerNotified) {
    // Handler() builds a new value on each call, so removal has to match by method and object, not
    // by identity.
    quest_.RemoveOnQuestUpdated(Handler());
    quest_.RemoveOnQuestUpdated(Handler());  // absent: ignored
    quest_.StartQuest();
    updateA_.Raise();
    EXPECT_TRUE(updates_.empty());
}

}  // namespace
}  // namespace quests::testing
