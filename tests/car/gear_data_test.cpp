/*
 * Checks the lookups and arithmetic of the car settings against small tables built in code. The
 * gear tests share one fixture whose ids are 1, 3, 2, 2, 5, and they turn the returned pointers
 * into table positions so that a duplicate id can be told from its twin. The remaining tests build
 * their own gear, setup list or settings and compare exact values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "car/ai_settings.h"
#include "car/drivetrain_settings.h"
#include "car/gear.h"
#include "car/list_of_ai_setups.h"
#include "engine/core/random.h"

namespace car {
namespace {

constexpr int kNone = -1;

Gear GearWithId(int32_t id) {
    Gear gear;
    gear.gearId = id;
    return gear;
}

// Ids out of order, a duplicate 2 and a gap after 3: lookups find the first match in table order.
class GearTableTest : public ::testing::Test {
protected:
    GearTableTest() {
        drivetrain_.maxEngineRPM = 8000;
        for (int32_t id : {1, 3, 2, 2, 5}) drivetrain_.gears.push_back(GearWithId(id));
    }
    // Subtracting from data() gives the position, so the pointer must point into the current gears
    // storage. A push_back may move that storage and leave earlier pointers dangling.
    int IndexOf(const Gear* gear) const {
        return gear ? static_cast<int>(gear - drivetrain_.gears.data()) : kNone;
    }
    DrivetrainSettings drivetrain_;
};

TEST_F(GearTableTest, GetGearFindsTheFirstGearWithTheId) {
    const struct {
        int32_t id;
        int index;
    } cases[] = {{1, 0}, {2, 2}, {3, 1}, {5, 4}, {4, kNone}, {0, kNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IndexOf(drivetrain_.GetGear(c.id)), c.index);
    }
}

TEST_F(GearTableTest, NextGearIsTheFirstWithTheNextIdAndTheChainEndsAtAGap) {
    const struct {
        // From position 0 (id 1) the search is for id 2, found first at position 2. Both gears
        // with id 2 lead to id 3 at position 1, while ids 3 and 5 find no 4 or 6.
        int fromIndex;
        int nextIndex;
    } cases[] = {{0, 2}, {2, 1}, {3, 1}, {1, kNone}, {4, kNone}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromIndex);
        const Gear& from = drivetrain_.gears[c.fromIndex];
        EXPECT_EQ(IndexOf(drivetrain_.GetNextGear(from)), c.nextIndex);
        EXPECT_EQ(drivetrain_.IsNextGearAvailable(from), c.nextIndex != kNone);
    }
}

TEST_F(GearTableTest, TheHighestIdHasNoNextGearWithoutOverflowing) {
    // Adding one to this id would overflow a signed integer, which is undefined behaviour, so the
    // answer must come without that sum.
    drivetrain_.gears.push_back(GearWithId(std::numeric_limits<int32_t>::max()));
    EXPECT_FALSE(drivetrain_.IsNextGearAvailable(drivetrain_.gears.back()));
}

TEST(GearRPMTest, SpansMinToMaxSpeedOverZeroToMaxRPMUnclamped) {
    Gear gear;
    gear.minSpeed = 23;
    gear.maxSpeed = 61;
    // Whole and half spans of 38 are exact in binary, so the expected values are too.
    const struct {
        float speed;
        // For speed 42 the share is (42 - 23) / 38 = 0.5, giving 3959.5 of 7919. Speed 80 gives
        // 1.5 and speed 4 gives -0.5, so neither end is cut off.
        float rpm;
    } cases[] = {
        {23.0f, 0.0f}, {61.0f, 7919.0f}, {42.0f, 3959.5f}, {4.0f, -3959.5f}, {80.0f, 11878.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(GearRPM(gear, c.speed, 7919), c.rpm);
    }
}

TEST(AISetupDataTest, GetSetupFindsTheFirstSetupForTheRace) {
    ListOfAISetups list;
    list.aiSetups = {{.raceId = 2}, {.raceId = 1}, {.raceId = 2}};
    EXPECT_EQ(list.GetSetup(2), &list.aiSetups[0]);
    EXPECT_EQ(list.GetSetup(1), &list.aiSetups[1]);
    EXPECT_EQ(list.GetSetup(3), nullptr);
}

TEST(AISetupDataTest, ADrawWithEqualBoundsReturnsThatValue) {
    engine::Random random(3);
    AISettings settings;
    settings.startReactionDelay_min = settings.startReactionDelay_max = 0.37f;
    settings.perfectGearChance_min = settings.perfectGearChance_max = 93.1f;
    for (int i = 0; i < 3; ++i) {
        // The comparison is exact, so a draw between equal bounds may not pick up any rounding
        // error.
        EXPECT_EQ(settings.GetStartReactionDelay(random), 0.37f);
        EXPECT_EQ(settings.GetPerfectGearChance(random), 93.1f);
    }
}

}  // namespace
}  // namespace car
