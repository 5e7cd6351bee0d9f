#include "career/player_car_fit.h"

#include <gtest/gtest.h>

#include "career/economy_settings.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log_capture.h"
#include "game/game_assets.h"

namespace career {
namespace {

// The shipped data: the slot as loaded, and the authored economy.
class PlayerCarFit : public ::testing::Test {
protected:
    PlayerCarFit() { game::LoadGameAssets(db_, REDLINE_TEST_ASSETS); }

    car::PlayerCar& Slot() { return db_.Get<car::PlayerCar>("_playerCar"); }
    const Economy& Authored() { return db_.Get<EconomySettings>("economy").economy; }

    engine::LogCapture quiet_;
    engine::AssetDatabase db_;
};

TEST_F(PlayerCarFit, TheAuthoredEconomyIsTheOneTheRulesWereTunedWith) {
    EXPECT_EQ(Authored(), Economy());
}

// Bought upgrades point the slot at its own copy, made out from the stock drivetrain each time,
// so that buying twice never compounds; selling back to stock points at the stock one again.
TEST_F(PlayerCarFit, TheSlotGoesToItsUpgradedCopyAndBackToStock) {
    car::PlayerCar& slot = Slot();
    const car::DrivetrainSettings* stock = slot.drivetrain;
    ASSERT_EQ(slot.stock, stock);
    const float firstGear = stock->gears.front().acceleration;
    const float engagement = stock->gearChangeTimeRange.x;

    for (int pass = 0; pass < 2; ++pass) {
        FitPlayerCar(slot, {3, 2, 1}, Authored());
        ASSERT_EQ(slot.drivetrain, &slot.fitted);
        EXPECT_FLOAT_EQ(slot.drivetrain->gears.front().acceleration,
                        firstGear * Authored().engineAcceleration[2]);
        EXPECT_FLOAT_EQ(slot.drivetrain->gearChangeTimeRange.x,
                        engagement * Authored().gearboxEngagement[1]);
        EXPECT_EQ(slot.drivetrain->perfectStartRPMRate.x,
                  stock->perfectStartRPMRate.x - Authored().launchWidening[0]);
    }
    EXPECT_EQ(stock->gears.front().acceleration, firstGear);  // the stock one is never touched

    FitPlayerCar(slot, {}, Authored());
    EXPECT_EQ(slot.drivetrain, stock);
}

}  // namespace
}  // namespace career
