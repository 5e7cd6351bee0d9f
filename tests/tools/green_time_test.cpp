#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "car/drivetrain_settings.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log_capture.h"
#include "game/game_assets.h"
#include "tests/game/assets_copy.h"
#include "tests/param_name.h"
#include "tools/balance/green_time.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// A person reacts in 150 to 250 ms: a green must outlast the slowest reaction and the frames
// around it.
constexpr double kPersonCanHit = 0.35;

std::vector<GreenTime> Measure(const std::string& assets) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, assets);
    const TemporaryFolder data("redline-green-test");
    return MeasureGreenTimes(db, data.Path(), kDt);
}

// The time the gear's rise takes from the green's lower edge to the maximum: the speed gains the
// acceleration each second, and the revs follow the speed over the gear's span.
double RiseSeconds(const car::DrivetrainSettings& drivetrain, int gearId) {
    const car::Gear& gear = *drivetrain.GetGear(gearId);
    const double max = drivetrain.MaxEngineRPM();
    const double rpmPerSecond = gear.acceleration * max / (gear.maxSpeed - gear.minSpeed);
    return (max - gear.gearPerfectChangeRange.x) / rpmPerSecond;
}

struct GreenCase {
    const char* name;
    std::vector<float> lowerEdges;  // by gear id from 1; none: the shipped data
};

void PrintTo(const GreenCase& c, std::ostream* os) {
    *os << c.name;
}

class GreenTimeTest : public ::testing::TestWithParam<GreenCase> {};

// Driven, not computed: the frames from the needle's climb into the green to the limiter agree
// with the gear's rise to within a frame, also for a green that starts below the launch revs and
// one the needle falls through after the engagement from the gear below.
TEST_P(GreenTimeTest, TheMeasuredTimeIsTheGearsRiseThroughItsGreen) {
    testing::AssetsCopy copy;
    const std::vector<float>& edges = GetParam().lowerEdges;
    if (!edges.empty())
        copy.Edit("drivetrains/player.json", [&](nlohmann::json& d) {
            for (size_t i = 0; i < edges.size(); ++i)
                d["gears"][i]["gearPerfectChangeRange"]["x"] = edges[i];
        });
    const std::vector<GreenTime> greens = Measure(copy.Root());
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, copy.Root());
    const auto& drivetrain = db.Get<car::DrivetrainSettings>("player");
    ASSERT_EQ(greens.size(), drivetrain.gears.size() - 1);  // the top gear is never left
    for (size_t i = 0; i < greens.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "gear " << i + 1);
        EXPECT_EQ(greens[i].gear, static_cast<int>(i) + 1);
        EXPECT_EQ(greens[i].green, drivetrain.GetGear(greens[i].gear)->gearPerfectChangeRange);
        ASSERT_TRUE(greens[i].seconds.has_value());
        EXPECT_NEAR(*greens[i].seconds, RiseSeconds(drivetrain, greens[i].gear), kDt + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GreenTimeTest,
    ::testing::Values(GreenCase{"Shipped", {}}, GreenCase{"NarrowGreens", {7400, 7400, 7400, 7400}},
                      GreenCase{"BelowTheLaunchAndTheEngagement", {5000, 6000, 7400, 7000}}),
    redline_testing::PrintedName{});

TEST(GreenTimeTest, EveryGreenOfTheShippedCarOutlastsAPersonsReaction) {
    for (const GreenTime& green : Measure(REDLINE_TEST_ASSETS)) {
        ASSERT_TRUE(green.seconds.has_value()) << "gear " << green.gear;
        EXPECT_GE(*green.seconds, kPersonCanHit) << "gear " << green.gear;
    }
}

}  // namespace
}  // namespace game
