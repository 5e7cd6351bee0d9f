#include <gtest/gtest.h>

#include <cstdint>

#include "bench/alloc_counter.h"
#include "car/drivetrain_settings.h"
#include "engine/core/log_capture.h"
#include "framework/bool_variable.h"
#include "game/game_assets.h"
#include "game/replay/replay_recorder.h"
#include "tests/game/replay/replay_fixture.h"
#include "tools/sim/race_run.h"

namespace game {
namespace {

// Heap allocations of one race from the countdown's start to the finish, with or without a
// recorder on it.
uint64_t RaceAllocations(const engine::AssetDatabase& db, const std::string& dataDir, bool recorded,
                         size_t* frames) {
    RaceRunSetup setup;
    setup.race = 2;
    setup.seed = 17;
    setup.dataDir = dataDir;
    setup.profile = *FixedProfile("good", db.Get<car::DrivetrainSettings>("player"));
    if (recorded)
        setup.attach = [&](engine::App& app) -> std::shared_ptr<void> {
            return std::make_shared<ReplayRecorder>(
                app, db, Replay::DataHash{},
                [frames](const Replay& replay, bool) { *frames = replay.Frames(); });
        };
    const auto& finished = db.Get<framework::BoolVariable>("_isRaceFinished");
    uint64_t from = 0;
    uint64_t to = 0;
    RunRace(db, setup, [&](engine::App&, double t) {
        if (from == 0 && t >= 1.5) from = bench::AllocationCount();
        if (to == 0 && finished.Value()) to = bench::AllocationCount();
    });
    return to - from;
}

TEST(ReplayAllocationTest, RecordingAllocatesNothingOnceTheCountdownHasStarted) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, testing::kAssets);
    const TemporaryFolder data("redline-replay-alloc");
    size_t frames = 0;
    RaceAllocations(db, data.Path(), false, &frames);  // warms what the engine keeps warm
    const uint64_t plain = RaceAllocations(db, data.Path(), false, &frames);
    const uint64_t recorded = RaceAllocations(db, data.Path(), true, &frames);
    EXPECT_GT(frames, 600u);  // the race was recorded, past the countdown and to the end
    // Not one more than the race makes by itself (the recorder's hooks, made before the race,
    // can spare a later growth of the app's own lists, so it may even be one fewer).
    EXPECT_LE(recorded, plain);
}

}  // namespace
}  // namespace game
