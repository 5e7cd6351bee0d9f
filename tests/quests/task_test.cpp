/*
 * Checks a single task: how it counts raises of its update event, ends at its maximum or by force,
 * and notifies its handlers. StartTask resets the units, puts the task in progress and makes it
 * follow its events, while handlers from earlier starts stay in place. Recorder turns each
 * notification into a line of text, so one comparison covers order, state and units. The
 * parameterised cases at the end check the progress value.
 */
#include "quests/task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_event.h"
#include "tests/param_name.h"

namespace quests::testing {
namespace {

// Records each notification as "name state units".
class Recorder {
public:
    // The state is written as its number: 1 is in progress, 2 failed and 3 success. "Win 2 1" is
    // thus the task Win, failed at one unit.
    void OnTask(Task* task) {
        std::string call = task->Name();
        call.append(" ").append(std::to_string(static_cast<int>(task->State())));
        call.append(" ").append(std::to_string(task->CurrentUnit()));
        calls.push_back(call);
    }
    // The handler refers to this recorder, which must stay alive while the task can still notify
    // it.
    Task::Handler Handler() { return Task::Handler::Of<&Recorder::OnTask>(this); }

    std::vector<std::string> calls;
};

// A task of three units with separate update and force end events. It is left unstarted, so a test
// can change its maximum or events before StartTask.
class TaskTest : public ::testing::Test {
protected:
    TaskTest() {
        // Assigning a bare literal here trips GCC 12's false -Wrestrict at -O3.
        task_.taskName = std::string("Win");
        task_.maxUnit = 3;
        task_._onTaskUpdateEvent = &update_;
        task_._onTaskForceEnd = &forceEnd_;
    }

    void Raise(framework::GameEvent& event, int times) {
        for (int i = 0; i < times; ++i) event.Raise();
    }

    framework::GameEvent update_;
    framework::GameEvent forceEnd_;
    Task task_;
    Recorder recorder_;
};

TEST_F(TaskTest, LoadedTaskIsInactiveAtZero) {
    EXPECT_EQ(task_.State(), TaskState::Inactive);
    EXPECT_EQ(task_.CurrentUnit(), 0);
    EXPECT_FLOAT_EQ(task_.GetProgress(), 0.0f);
    // Active means short of the maximum here, so a task that was never started counts as active.
    EXPECT_TRUE(task_.IsActive());
    EXPECT_FALSE(task_.IsCompleted());
}

TEST_F(TaskTest, EachUpdateNotifiesOnceAndTheLastEndsTheTask) {
    task_.StartTask(recorder_.Handler());
    EXPECT_EQ(task_.State(), TaskState::InProgress);
    Raise(update_, 3);
    // The third raise gives one call that already carries the end state, not one for the update
    // and another for the end.
    EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"Win 1 1", "Win 1 2", "Win 3 3"}));
    EXPECT_TRUE(task_.IsCompleted());
    EXPECT_FALSE(task_.IsActive());
    EXPECT_FALSE(task_.IsFailed());
}

TEST_F(TaskTest, EndedTaskNoLongerFollowsItsEvents) {
    task_.StartTask(recorder_.Handler());
    Raise(update_, 3);
    Raise(update_, 2);
    forceEnd_.Raise();
    EXPECT_EQ(task_.CurrentUnit(), 3);
    EXPECT_EQ(task_.State(), TaskState::Success);
    EXPECT_EQ(recorder_.calls.size(), 3u);
}

TEST_F(TaskTest, ForceEndShortOfTheMaximumFailsOnceWithItsProgressKept) {
    task_.StartTask(recorder_.Handler());
    update_.Raise();
    forceEnd_.Raise();
    EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"Win 1 1", "Win 2 1"}));
    EXPECT_TRUE(task_.IsFailed());
    EXPECT_FLOAT_EQ(task_.GetProgress(), 1.0f / 3.0f);
    EXPECT_TRUE(task_.IsActive());  // only looks at the progress
    // A failed task has let go of both events, so neither of these adds a call.
    Raise(update_, 3);
    forceEnd_.Raise();
    EXPECT_EQ(recorder_.calls.size(), 2u);
}

TEST_F(TaskTest, WithoutForceEndEventTheTaskStillRuns) {
    task_._onTaskForceEnd = nullptr;
    task_.maxUnit = 1;
    task_.StartTask(recorder_.Handler());
    update_.Raise();
    EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"Win 3 1"}));
}

TEST_F(TaskTest, TaskNamingItselfAdvancesWhenRaised) {
    // A task is itself a game event and can therefore serve as its own update event.
    task_._onTaskUpdateEvent = &task_;
    task_.StartTask(recorder_.Handler());
    Raise(task_, 3);
    EXPECT_EQ(task_.State(), TaskState::Success);
    task_.Raise();
    EXPECT_EQ(task_.CurrentUnit(), 3);
}

TEST_F(TaskTest, StartedAgainWhileRunningAdvancesTwicePerRaiseAndNotifiesEachHandler) {
    Recorder second;
    task_.maxUnit = 5;
    task_.StartTask(recorder_.Handler());
    update_.Raise();
    // The second start resets the units but keeps the first subscription and handler. The next
    // raise therefore goes from 0 to 1 and on to 2, and each step calls both handlers.
    task_.StartTask(second.Handler());
    EXPECT_EQ(task_.CurrentUnit(), 0);
    update_.Raise();
    EXPECT_EQ(task_.CurrentUnit(), 2);
    EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"Win 1 1", "Win 1 1", "Win 1 2"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"Win 1 1", "Win 1 2"}));
}

TEST_F(TaskTest, RestartAfterTheEndResetsAndRunsAgain) {
    task_.maxUnit = 1;
    task_.StartTask(recorder_.Handler());
    update_.Raise();
    // The first run dropped its subscription when it ended, so the task advances once per raise
    // again. Its handler was kept and is now registered twice, hence one call from the first run
    // and two from the second.
    task_.StartTask(recorder_.Handler());
    EXPECT_EQ(task_.State(), TaskState::InProgress);
    EXPECT_FLOAT_EQ(task_.GetProgress(), 0.0f);
    update_.Raise();
    EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"Win 3 1", "Win 3 1", "Win 3 1"}));
}

// The expected progress allows for two units per raise: one raise of a task with maximum 4 gives 2
// / 4 = 0.5.
struct ProgressCase {
    int maxUnit;
    int raises;
    float progress;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.raises << " raises of " << c.maxUnit << " units";
}

class TaskProgressTest : public TaskTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TaskProgressTest, ProgressIsUnitsOverMaximum) {
    const ProgressCase c = GetParam();
    task_.maxUnit = c.maxUnit;
    task_._onTaskForceEnd = nullptr;
    task_.StartTask(recorder_.Handler());
    // Starting twice doubles the advance per raise, which lets the units overshoot.
    task_.StartTask(recorder_.Handler());
    Raise(update_, c.raises);
    // With a maximum of 3, two raises offer four steps, and the progress must still read 1 and not
    // 4 / 3.
    EXPECT_FLOAT_EQ(task_.GetProgress(), c.progress);
    EXPECT_EQ(task_.IsCompleted(), c.progress >= 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Units, TaskProgressTest,
                         ::testing::Values(ProgressCase{4, 0, 0.0f}, ProgressCase{4, 1, 0.5f},
                                           ProgressCase{3, 1, 2.0f / 3.0f},
                                           ProgressCase{4, 2, 1.0f}, ProgressCase{3, 2, 1.0f}),
                         redline_testing::PrintedName{});

}  // namespace
}  // namespace quests::testing
