// Start timings of 0 or less are authored data with a meaning: the opponent sets off, or the
// countdown ends, at once. Races with them finish like any other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/desktop/redline_run.h"
#include "tests/game/assets_copy.h"

namespace game {
namespace {

using nlohmann::json;
using testing::AssetsCopy;

// The sim's summary of race 1 with one seed; fails the test when the race does not finish.
json RaceOne(const AssetsCopy& copy) {
    const testing::Outcome run = testing::Redline({"sim", "--assets", copy.Root(), "--data-dir",
                                                   copy.Path("data"), "--seed", "11", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.status != 0) return json::object();
    return json::parse(run.out);
}

float OpponentTime(const json& race) {
    for (const json& r : race["results"])
        if (!r["isPlayerCar"].get<bool>()) return r["time"].get<float>();
    ADD_FAILURE() << "the opponent did not finish: " << race.dump();
    return 0.0f;
}

// Race 1 with its opponent's reaction delay drawn between min and max.
json RaceOneWithDelays(float min, float max) {
    AssetsCopy copy;
    copy.Edit("ai/settings/driver_race1.json", [=](json& d) {
        d["startReactionDelay_min"] = min;
        d["startReactionDelay_max"] = max;
    });
    return RaceOne(copy);
}

TEST(StartTimingDataTest, AReactionDelayOfZeroOrLessSetsTheOpponentOffAtOnce) {
    const float atOnce = OpponentTime(RaceOneWithDelays(0.0f, 0.0f));
    // A real delay shows in the opponent's time, so the equalities below say something.
    EXPECT_GT(OpponentTime(RaceOneWithDelays(0.5f, 0.5f)), atOnce + 0.4f);
    struct Delays {
        float min, max;
    };
    for (const Delays d : std::vector<Delays>{{-0.5f, -0.5f}, {-3.0f, -0.25f}, {-2.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << d.min << " to " << d.max);
        const json race = RaceOneWithDelays(d.min, d.max);
        EXPECT_EQ(OpponentTime(race), atOnce);
        const float drawn = race["slip"]["opponent"]["reaction"].get<float>();
        EXPECT_GE(drawn, d.min);
        EXPECT_LE(drawn, d.max);
    }
}

TEST(StartTimingDataTest, ACountdownOfZeroOrLessEndsAsSoonAsItStartsCounting) {
    std::vector<json> results;
    for (const float seconds : {0.0f, -2.0f}) {
        SCOPED_TRACE(seconds);
        AssetsCopy copy;
        copy.Edit("shared.json", [seconds](json& d) {
            d["assets"]["_launchCountdownTime"]["startValue"] = seconds;
        });
        const json race = RaceOne(copy);
        ASSERT_THAT(race["results"], ::testing::SizeIs(2)) << race.dump();
        results.push_back(race["results"]);
    }
    EXPECT_EQ(results[0], results[1]) << "a negative length is a zero one";
}

}  // namespace
}  // namespace game
