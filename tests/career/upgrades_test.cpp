/*
 * Checks what UpgradeDrivetrain does to a drivetrain for given engine, gearbox and launch levels.
 * The table builds a small stock drivetrain, upgrades it into a second object and compares that
 * object with the stock one, so a rule that spills into a setting it doesn't own is caught. A last
 * test passes the same object as source and target. The economy here has its own factors, so these
 * results don't move when the default economy is tuned.
 */
#include "career/upgrades.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/param_name.h"

namespace career {
namespace {

// Three gears of the car tests' drivetrain.
void MakeStock(car::DrivetrainSettings& d, float engagement, engine::Vector2 startWindow) {
    d.maxEngineRPM = 8000;
    d.neutralRPMIncreaseRate = 4000.0f;
    d.neutralRPMDecreaseRate = 2000.0f;
    d.perfectStartRPMRate = startWindow;
    // The fourth number is the acceleration, the only part of a gear that an upgrade may change.
    d.gears = {{1, 0, 40, 20.0f, {5000.0f, 7000.0f}},
               {2, 20, 80, 10.0f, {5000.0f, 7000.0f}},
               {3, 50, 120, 5.0f, {5000.0f, 7000.0f}}};
    // Gearbox upgrades shorten only the first number; the 0.5 has to come through unchanged.
    d.gearChangeTimeRange = {engagement, 0.5f};
}

// An economy of round factors, so that the expected values are exact.
Economy RoundEconomy() {
    // Level 1 uses the first entry of each array, and level 0 leaves the stock value alone.
    // Factors apply to the stock value, not to the level below: engine 3 makes 20 into 20 * 2 =
    // 40.
    Economy economy;
    economy.engineAcceleration = {1.25f, 1.5f, 2.0f};
    economy.gearboxEngagement = {0.75f, 0.5f, 0.25f};
    // The floor for a shortened engagement: 0.25 * 0.25 = 0.0625 at gearbox 3 is raised to 0.125.
    economy.minEngagementSeconds = 0.125f;
    economy.launchWidening = {100.0f, 500.0f, 1000.0f};
    return economy;
}

// One row: the levels and the stock values that vary, then the three results expected.
struct UpgradeCase {
    const char* name;
    UpgradeLevels levels;
    float stockEngagement;
    engine::Vector2 stockWindow;
    std::vector<float> accelerations;  // gears 1 to 3
    float engagement;
    engine::Vector2 window;
};

void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradeRules : public ::testing::TestWithParam<UpgradeCase> {};

// Exact comparison of floats is intended here, as the chosen factors and stock values leave
// nothing to round.
TEST_P(UpgradeRules, ChangeOnlyTheirOwnPart) {
    const UpgradeCase& c = GetParam();
    car::DrivetrainSettings stock;
    stock.SetName("stock");
    MakeStock(stock, c.stockEngagement, c.stockWindow);
    car::DrivetrainSettings out;
    // The target has a name of its own, so copying the stock settings over it whole would show in
    // the name check below.
    out.SetName("player");
    UpgradeDrivetrain(stock, c.levels, RoundEconomy(), out);

    EXPECT_EQ(out.Name(), "player");
    // Has to hold before the loop, which uses the same index for both lists of gears and for the
    // expected accelerations.
    ASSERT_EQ(out.gears.size(), stock.gears.size());
    for (size_t i = 0; i < out.gears.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "gear " << i + 1);
        EXPECT_EQ(out.gears[i].acceleration, c.accelerations[i]);
        EXPECT_EQ(out.gears[i].gearId, stock.gears[i].gearId);
        EXPECT_EQ(out.gears[i].minSpeed, stock.gears[i].minSpeed);
        EXPECT_EQ(out.gears[i].maxSpeed, stock.gears[i].maxSpeed);
        EXPECT_EQ(out.gears[i].gearPerfectChangeRange, stock.gears[i].gearPerfectChangeRange);
    }
    EXPECT_EQ(out.gearChangeTimeRange, (engine::Vector2{c.engagement, 0.5f}));
    EXPECT_EQ(out.perfectStartRPMRate, c.window);
    EXPECT_EQ(out.maxEngineRPM, stock.maxEngineRPM);
    EXPECT_EQ(out.neutralRPMIncreaseRate, stock.neutralRPMIncreaseRate);
    EXPECT_EQ(out.neutralRPMDecreaseRate, stock.neutralRPMDecreaseRate);
}

// Serves both as the stock window and as the expected one in rows where the launch isn't upgraded.
constexpr engine::Vector2 kWindow = {5000.0f, 6000.0f};

// Launch widening moves both ends outwards and stops at 0 and the engine's top revs: 500 to 7500
// widened by 1000 would be -500 to 8500 and becomes 0 to 8000. An engagement of 0.0625 is already
// under the floor and stays as it is, since an upgrade must not make it longer. Levels outside 0
// to 3 are clamped, so {7, -2, 4} acts as {3, 0, 3}.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeRules,
    ::testing::Values(
        UpgradeCase{"stock", {0, 0, 0}, 0.25f, kWindow, {20, 10, 5}, 0.25f, kWindow},
        UpgradeCase{"engine 1", {1, 0, 0}, 0.25f, kWindow, {25, 12.5f, 6.25f}, 0.25f, kWindow},
        UpgradeCase{"engine 3", {3, 0, 0}, 0.25f, kWindow, {40, 20, 10}, 0.25f, kWindow},
        UpgradeCase{"gearbox 1", {0, 1, 0}, 0.5f, kWindow, {20, 10, 5}, 0.375f, kWindow},
        UpgradeCase{"gearbox 2", {0, 2, 0}, 0.5f, kWindow, {20, 10, 5}, 0.25f, kWindow},
        UpgradeCase{"gearbox 3 stops at the floor",
                    {0, 3, 0},
                    0.25f,
                    kWindow,
                    {20, 10, 5},
                    0.125f,
                    kWindow},
        UpgradeCase{
            "gearbox 3 above the floor", {0, 3, 0}, 1.0f, kWindow, {20, 10, 5}, 0.25f, kWindow},
        UpgradeCase{"a stock engagement below the floor is not lengthened",
                    {0, 3, 0},
                    0.0625f,
                    kWindow,
                    {20, 10, 5},
                    0.0625f,
                    kWindow},
        UpgradeCase{"launch 1", {0, 0, 1}, 0.25f, kWindow, {20, 10, 5}, 0.25f, {4900, 6100}},
        UpgradeCase{"launch 2", {0, 0, 2}, 0.25f, kWindow, {20, 10, 5}, 0.25f, {4500, 6500}},
        UpgradeCase{"launch 3 inside the revs",
                    {0, 0, 3},
                    0.25f,
                    {500, 7500},
                    {20, 10, 5},
                    0.25f,
                    {0, 8000}},
        UpgradeCase{
            "everything at the top", {3, 3, 3}, 0.5f, kWindow, {40, 20, 10}, 0.125f, {4000, 7000}},
        UpgradeCase{"levels beyond count as the nearest",
                    {7, -2, 4},
                    0.5f,
                    kWindow,
                    {40, 20, 10},
                    0.5f,
                    {4000, 7000}}),
    redline_testing::PrintedName());

// The game upgrades the database's own drivetrain in place; its gears keep their addresses, which
// the race holds.
TEST(UpgradeRules, UpgradingADrivetrainInPlaceAppliesEachRuleOnce) {
    car::DrivetrainSettings player;
    MakeStock(player, 0.5f, kWindow);
    // Taken before the upgrade, so the checks below show that the gears were changed where they
    // stand and not replaced by a new allocation.
    const car::Gear* first = player.GetGear(1);
    // Source and target are one object, so a value read again after being written would be
    // upgraded twice: first gear would reach 31.25 instead of 20 * 1.25 = 25.
    UpgradeDrivetrain(player, {1, 1, 1}, RoundEconomy(), player);
    EXPECT_EQ(player.GetGear(1), first);
    EXPECT_EQ(first->acceleration, 25.0f);
    // 0.5 * 0.75, applied once and well above the floor.
    EXPECT_EQ(player.gearChangeTimeRange.x, 0.375f);
    EXPECT_EQ(player.perfectStartRPMRate, (engine::Vector2{4900, 6100}));
}

}  // namespace
}  // namespace career
