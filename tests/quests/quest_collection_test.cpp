#include "quests/quest_collection.h"

#include <gtest/gtest.h>

namespace quests::testing {
namespace {

// The working copy points at the quest assets themselves, never at copies of them.
TEST(QuestCollectionTest, HoldsTheAuthoredQuestsThemselves) {
    Quest first{"First"};
    Quest second{"Second"};
    QuestCollection collection;
    collection.baseCollection = {&first, &second};
    collection.Add(&first);
    ASSERT_EQ(collection.Count(), 3);
    EXPECT_EQ(collection.At(0), &first);
    EXPECT_EQ(collection.At(2), &first);
    EXPECT_EQ(collection.At(1), &second);
}

}  // namespace
}  // namespace quests::testing
