#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "car/drivetrain_settings.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "game/game_assets.h"
#include "game/scenes/scene_names.h"
#include "game/sim/driver_profile.h"
#include "play_fixture.h"
#include "race/time_slip.h"
#include "tests/desktop/redline_run.h"
#include "tests/param_name.h"
#include "tools/sim/race_run.h"

namespace game {
namespace {

using nlohmann::json;
using testing::Redline;

const std::string kAssets = REDLINE_TEST_ASSETS;
constexpr double kDt = 1.0 / 60.0;
// The slip's distances from the start line, which lies at z = 0; the finish is the last.
constexpr float kMarks[] = {18.3f, 100.6f, 201.2f, 304.8f, 402.3f, 600.0f};

// One frame of the trace: where each car was and how fast, and what it had in gear.
struct Frame {
    float z[2];
    float speed[2];
    float rpm[2];
    int gear[2];
};

struct Traced {
    json sim;                   // what --json printed
    std::vector<Frame> frames;  // frames[0] is the first frame
    size_t launch = 0;          // the frame whose raises ended the countdown
};

Traced RunTraced(const std::vector<std::string>& driver) {
    testing::TempDataFolder folder("redline_slip_trace");
    const std::string trace = folder.Path() + "/trace.jsonl";
    std::vector<std::string> args = {"sim", "--assets", kAssets, "--json", "--trace", trace};
    args.insert(args.end(), driver.begin(), driver.end());
    const testing::Outcome run = Redline(args);
    EXPECT_EQ(run.status, 0) << run.err;
    Traced traced;
    traced.sim = json::parse(run.out);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const json j = json::parse(line);
        Frame f{};
        const char* cars[] = {"player", "opponent"};
        for (int c = 0; c < 2; ++c) {
            f.z[c] = j[cars[c]]["z"].get<float>();
            f.speed[c] = j[cars[c]]["speed"].get<float>();
            f.rpm[c] = j[cars[c]]["rpm"].get<float>();
            f.gear[c] = j[cars[c]]["gear"].get<int>();
        }
        for (const json& raised : j["raised"])
            if (raised["name"] == "_onLaunchCountdownCompleted")
                traced.launch = traced.frames.size();
        traced.frames.push_back(f);
    }
    return traced;
}

// A slip time in frames after the launch frame: the timers run from the frame after it.
long Frames(const json& seconds) {
    return std::lround(seconds.get<double>() / kDt);
}

struct DriverCase {
    const char* label;
    std::vector<std::string> args;
};

void PrintTo(const DriverCase& c, std::ostream* os) {
    *os << c.label;
}

class SlipAgainstTrace : public ::testing::TestWithParam<DriverCase> {
protected:
    // The first frame after the launch at which a car is at or past a distance.
    static size_t FirstAt(const Traced& t, int car, float metres) {
        for (size_t k = t.launch + 1; k < t.frames.size(); ++k)
            if (t.frames[k].z[car] >= metres) return k;
        return t.frames.size();
    }
};

// Every number of both slips follows from the trace of the same race: the distances' times by
// the first frame at or past them, the speeds of those frames, the gear changes and the shift
// points the opponent drew.
TEST_P(SlipAgainstTrace, EveryNumberFollowsFromTheFrames) {
    const Traced t = RunTraced(GetParam().args);
    ASSERT_GT(t.launch, 0u);
    engine::AssetDatabase db;  // the green windows of both cars, as the race read them
    {
        const engine::LogCapture quiet;
        LoadGameAssets(db, kAssets);
    }
    const car::DrivetrainSettings* drivetrains[] = {
        &db.Get<car::DrivetrainSettings>("player"),
        &db.Get<car::DrivetrainSettings>("opponent_race" +
                                         std::to_string(t.sim["race"].get<int>()))};
    const json& slips = t.sim["slip"];
    const char* names[] = {"player", "opponent"};
    for (int car = 0; car < 2; ++car) {
        SCOPED_TRACE(names[car]);
        const json& slip = slips[names[car]];
        ASSERT_EQ(slip["marks"].size(), 6u);
        for (size_t m = 0; m < 6; ++m) {
            const size_t k = FirstAt(t, car, kMarks[m]);
            ASSERT_LT(k, t.frames.size());
            EXPECT_EQ(slip["marks"][m]["metres"].get<float>(), kMarks[m]);
            EXPECT_EQ(Frames(slip["marks"][m]["time"]), static_cast<long>(k - t.launch))
                << slip["marks"][m]["label"];
        }
        const size_t finish = FirstAt(t, car, kMarks[5]);
        EXPECT_EQ(slip["trapSpeed"].get<float>(), t.frames[finish].speed[car]);
        float top = 0.0f;
        for (size_t k = t.launch + 1; k <= finish; ++k) top = std::max(top, t.frames[k].speed[car]);
        EXPECT_EQ(slip["topSpeed"].get<float>(), top);
        // The finish is the time of the results list, to the last digit.
        for (const json& result : t.sim["results"])
            if (result["isPlayerCar"] == (car == 0)) {
                EXPECT_EQ(slip["marks"][5]["time"], result["time"]);
            }

        // A shift takes the gear out of the slot (the player's engagement) or puts the next one
        // in (the opponent's), in the frame of the shift.
        std::vector<std::pair<int, long>> shifts;
        for (size_t k = t.launch + 1; k <= finish; ++k) {
            const int before = t.frames[k - 1].gear[car];
            const int now = t.frames[k].gear[car];
            if (before > 0 && now != before) shifts.emplace_back(before, k - t.launch);
        }
        ASSERT_EQ(slip["shifts"].size(), shifts.size());
        for (size_t i = 0; i < shifts.size(); ++i) {
            const json& shift = slip["shifts"][i];
            EXPECT_EQ(shift["gear"], shifts[i].first);
            EXPECT_EQ(Frames(shift["time"]), shifts[i].second);
            // Every gear's green window runs to 8000, the maximum; in it, the limiter makes a
            // shift late.
            const float rpm = shift["rpm"].get<float>();
            const std::string judged = shift["judgement"];
            if (rpm < drivetrains[car]->GetGear(shifts[i].first)->gearPerfectChangeRange.x) {
                EXPECT_EQ(judged, "early");
            } else if (rpm > 8000.0f) {
                EXPECT_EQ(judged, "late");
            } else {
                EXPECT_NE(judged, "early");
            }
        }
    }

    // The opponent: what it drew, and that it drove by it.
    const json& them = slips["opponent"];
    EXPECT_EQ(slips["player"]["reaction"], nullptr);
    EXPECT_THAT(slips["player"]["drawnShiftRpm"], ::testing::IsEmpty());
    EXPECT_EQ(them["launch"], nullptr);
    size_t moving = t.launch + 1;
    while (t.frames[moving].speed[1] == 0.0f) ++moving;
    // The wait ends in the first frame at least the delay after the launch; the car speeds up in
    // the next one.
    const double reaction = them["reaction"].get<double>();
    EXPECT_EQ(static_cast<long>(moving - t.launch - 1),
              static_cast<long>(std::ceil(reaction / kDt - 1e-3)));
    const json& drawn = them["drawnShiftRpm"];
    ASSERT_EQ(drawn.size(), them["shifts"].size() + 1);
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i]["gear"], i + 1);
    for (size_t i = 0; i < them["shifts"].size(); ++i) {
        const json& shift = them["shifts"][i];
        const size_t k = t.launch + static_cast<size_t>(Frames(shift["time"]));
        const float point = drawn[i]["rpm"].get<float>();
        EXPECT_EQ(shift["rpm"].get<float>(), t.frames[k].rpm[1]);
        EXPECT_GE(t.frames[k].rpm[1], point);
        if (t.frames[k - 1].gear[1] == shift["gear"]) {
            EXPECT_LT(t.frames[k - 1].rpm[1], point);
        }
    }

    // The player's launch, as the sim names it.
    EXPECT_EQ(slips["player"]["launch"]["outcome"], t.sim["launch"]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlipAgainstTrace,
    ::testing::Values(
        DriverCase{"GoodWinsRaceOne", {"--race", "1", "--seed", "7"}},
        DriverCase{"SloppyLosesRaceSix", {"--race", "6", "--seed", "1", "--profile", "sloppy"}},
        DriverCase{"HumanRaceFour", {"--race", "4", "--seed", "5", "--profile", "human"}},
        DriverCase{"MasherRaceTwo", {"--race", "2", "--seed", "9", "--profile", "masher"}}),
    redline_testing::PrintedName());

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer builds give every routine a frame of its own: each engagement of a gear is one.
constexpr bool kRoutinesAllocate = true;
#else
constexpr bool kRoutinesAllocate = false;
#endif

// The recorder and every other component of a race scene allocate nothing from the launch to
// the first car at the line, shifts included, once a first race has grown the slips' lists.
TEST(SlipAllocationTest, RacingFramesAllocateNothing) {
    engine::LogCapture quiet;
    testing::TempDataFolder folder("redline_slip_alloc");
    engine::AssetDatabase db;
    LoadGameAssets(db, kAssets);
    RaceRunSetup setup;
    setup.dataDir = folder.Path();
    setup.seed = 4;
    setup.profile = RuleProfile("rules", 5800.0f, 7500.0f);
    RunRace(db, setup);

    const race::RaceSlips& slips = db.Get<race::RaceSlips>("_raceSlips");
    uint64_t atStart = 0, atEnd = 0;
    size_t shiftsAtStart = 0, shiftsAtEnd = 0, opponentShifts = 0;
    RunRace(db, setup, [&](engine::App& app, double t) {
        if (t < 6.0) return;  // the countdown ends at 5.5 s
        const engine::Scene& scene = *app.ActiveScene();
        const float player = scene.Find(kPlayerCar)->GetTransform().Position().z;
        const float opponent = scene.Find(kOpponentCar)->GetTransform().Position().z;
        if (atStart == 0) {
            atStart = bench::AllocationCount();
            shiftsAtStart = slips.player.shifts.size();
        }
        if (player < 590.0f && opponent < 590.0f) {
            atEnd = bench::AllocationCount();
            shiftsAtEnd = slips.player.shifts.size();
            opponentShifts = slips.opponent.shifts.size();
        }
    });
    ASSERT_GE(shiftsAtEnd - shiftsAtStart, 3u);
    EXPECT_GE(opponentShifts, 3u);
    EXPECT_EQ(atEnd - atStart, kRoutinesAllocate ? shiftsAtEnd - shiftsAtStart : 0u);
}

}  // namespace
}  // namespace game
