/*
 * Checks a task that counts how often one required item is in an inventory. StartTask counts once,
 * and each raise of the update event counts afresh, reporting through the callback that fills
 * units_ until the task succeeds.
 */
#include "quests/inventory_task.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/game_event.h"
#include "quests/inventory_example.h"
#include "quests/inventory_item.h"

namespace quests::testing {
namespace {

class InventoryTaskTest : public ::testing::Test {
protected:
    InventoryTaskTest() {
        // Assigning a bare literal here trips GCC 12's false -Wrestrict at -O3.
        task_.taskName = std::string("Collect");
        task_.maxUnit = 2;
        task_._onTaskUpdateEvent = &pickedUp_;
        task_._requiredItem = &key_;
        task_._inventory = &bag_;
    }

    void OnTask(Task* task) { units_.push_back(task->CurrentUnit()); }
    void Start() { task_.StartTask(Task::Handler::Of<&InventoryTaskTest::OnTask>(this)); }

    InventoryItem key_{"Key"};
    InventoryItem coin_{"Coin"};
    InventoryExample bag_{"Bag"};
    framework::GameEvent pickedUp_;
    InventoryTask task_;
    std::vector<int> units_;
};

TEST_F(InventoryTaskTest, InventoryAlreadyHoldingEnoughCompletesDuringStart) {
    bag_._items = {&key_, &coin_, &key_};
    Start();
    EXPECT_EQ(task_.State(), TaskState::Success);
    // Two of the three entries are the key and maxUnit is 2, so the count made at the start is
    // enough. The callback runs once, and the later raise no longer reaches it.
    EXPECT_EQ(units_, (std::vector<int>{2}));
    pickedUp_.Raise();
    EXPECT_EQ(units_.size(), 1u);
}

TEST_F(InventoryTaskTest, EachUpdateRecountsTheRequiredItemByIdentity) {
    InventoryItem otherKey{"Key"};  // same name, different asset
    bag_._items = {&coin_, &otherKey};
    Start();
    EXPECT_EQ(task_.State(), TaskState::InProgress);
    pickedUp_.Raise();
    pickedUp_.Raise();  // recounts, does not add
    bag_._items.push_back(&key_);
    pickedUp_.Raise();
    bag_._items.push_back(&key_);
    pickedUp_.Raise();
    // One entry for the start and one for each of four raises: 0 0 0 while the bag holds just the
    // lookalike, then 1 and 2 as real keys are added.
    EXPECT_EQ(units_, (std::vector<int>{0, 0, 0, 1, 2}));
    EXPECT_EQ(task_.State(), TaskState::Success);
}

TEST_F(InventoryTaskTest, MoreCopiesThanNeededStillCountAsOneFullProgress) {
    bag_._items = {&key_, &key_, &key_};
    Start();
    EXPECT_EQ(task_.CurrentUnit(), 3);
    // Three of two units would be 1.5, so progress is capped at 1 while CurrentUnit() keeps the
    // real count.
    EXPECT_FLOAT_EQ(task_.GetProgress(), 1.0f);
}

TEST(InventoryExampleTest, ContainsItemLooksForTheSameAsset) {
    InventoryItem key{"Key"};
    InventoryItem lookalike{"Key"};
    InventoryExample bag;
    bag._items = {&key, &key};
    EXPECT_TRUE(bag.ContainsItem(&key));
    // An equal name is not enough: items are compared by address.
    EXPECT_FALSE(bag.ContainsItem(&lookalike));
    EXPECT_EQ(bag.GetItems().size(), 2u);
}

}  // namespace
}  // namespace quests::testing
