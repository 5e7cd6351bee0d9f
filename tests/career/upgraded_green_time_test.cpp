#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "car/drivetrain_settings.h"
#include "career/economy.h"
#include "career/upgrades.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log_capture.h"
#include "game/game_assets.h"
#include "tools/balance/green_time.h"
#include "tools/sim/temporary_folder.h"

namespace career {

void PrintTo(const UpgradeLevels& l, std::ostream* os) {
    *os << "engine " << l.engine << ", gearbox " << l.gearbox << ", launch " << l.launch;
}

namespace {

constexpr float kDt = 1.0f / 60.0f;
// A person reacts in 150 to 250 ms: a green must outlast the slowest reaction and the frames
// around it, however far the player has upgraded the car.
constexpr double kPersonCanHit = 0.35;

class UpgradedGreenTime : public ::testing::TestWithParam<UpgradeLevels> {};

// Driven, not computed: the shipped car with the upgrades, launched perfectly and shifted on the
// limiter, has every green last long enough for a person to hit it.
TEST_P(UpgradedGreenTime, EveryGreenOutlastsAPersonsReaction) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    game::ReloadGameAssets(db, REDLINE_TEST_ASSETS);
    auto& player = db.Get<car::DrivetrainSettings>("player");
    UpgradeDrivetrain(player, GetParam(), Economy(), player);
    const game::TemporaryFolder data("redline-upgraded-green-test");
    const std::vector<game::GreenTime> greens = game::MeasureGreenTimes(db, data.Path(), kDt);
    ASSERT_EQ(greens.size(), player.gears.size() - 1);
    for (const game::GreenTime& green : greens) {
        ASSERT_TRUE(green.seconds.has_value()) << "gear " << green.gear;
        EXPECT_GE(*green.seconds, kPersonCanHit) << "gear " << green.gear;
    }
}

std::vector<UpgradeLevels> EveryCombination() {
    std::vector<UpgradeLevels> all;
    for (std::int32_t engine = 0; engine <= kMaxUpgradeLevel; ++engine)
        for (std::int32_t gearbox = 0; gearbox <= kMaxUpgradeLevel; ++gearbox)
            for (std::int32_t launch = 0; launch <= kMaxUpgradeLevel; ++launch)
                all.push_back({engine, gearbox, launch});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradedGreenTime, ::testing::ValuesIn(EveryCombination()),
                         [](const ::testing::TestParamInfo<UpgradeLevels>& info) {
                             const UpgradeLevels& l = info.param;
                             return "Engine" + std::to_string(l.engine) + "Gearbox" +
                                    std::to_string(l.gearbox) + "Launch" + std::to_string(l.launch);
                         });

}  // namespace
}  // namespace career
