// The balance lab's workload: 6 races x 5 driver profiles x 100 seeds (3,000 races) of the full
// gameplay scene at 1/60 s frames, on every hardware thread, and a tenth of it on one thread for
// the rate per core. The grid search that picks the ideal line is left out: its best point is
// given.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "car/player_car.h"
#include "engine/core/log_capture.h"
#include "game/game_assets.h"
#include "tools/balance/balance_lab.h"

namespace {

std::vector<game::RaceRunSetup> LabSetups(int seeds) {
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_BENCH_ASSETS);
    const car::DrivetrainSettings& drivetrain = *db.Get<car::PlayerCar>("_playerCar").drivetrain;
    std::vector<game::DriverProfile> profiles = {game::RuleProfile("ideal", 6400.0f, 7900.0f)};
    for (const char* name : {"good", "human", "sloppy", "masher"})
        profiles.push_back(*game::FixedProfile(name, drivetrain));
    std::vector<game::RaceRunSetup> setups;
    for (int race = 1; race <= 6; ++race)
        for (const game::DriverProfile& profile : profiles)
            for (int seed = 1; seed <= seeds; ++seed) {
                game::RaceRunSetup setup;
                setup.race = race;
                setup.seed = static_cast<uint64_t>(seed);
                setup.maxTime = 60.0;
                setup.profile = profile;
                setups.push_back(setup);
            }
    return setups;
}

void BM_Lab(benchmark::State& state) {
    const int jobs = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                                         : static_cast<int>(state.range(0));
    const std::vector<game::RaceRunSetup> setups = LabSetups(jobs == 1 ? 10 : 100);
    engine::LogCapture quiet;
    double wall = 0.0;
    int64_t races = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(game::RunRaces(setups, REDLINE_BENCH_ASSETS, jobs));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        races += static_cast<int64_t>(setups.size());
    }
    state.counters["races"] = static_cast<double>(setups.size());
    state.counters["threads"] = jobs;
    state.counters["wall s"] = wall / static_cast<double>(state.iterations());
    state.counters["races/s"] = static_cast<double>(races) / wall;
    state.counters["races/s/core"] = static_cast<double>(races) / wall / jobs;
}
BENCHMARK(BM_Lab)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
