// One frame of the two cars of a race (player engine and launch, opponent, car body, two timers,
// their rigid bodies) once the race runs, with the heap allocations made per frame.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/assets/asset_binder.h"
#include "engine/backend/headless/headless_driver.h"
#include "game/game_assets.h"
#include "game/scenes/race_cars.h"

namespace {

void BM_CarsFrame(benchmark::State& state) {
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_BENCH_ASSETS);
    engine::HeadlessDriver driver(1.0f / 60.0f);
    engine::App& app = driver.GetApp();
    game::RaceCars cars{};
    engine::AssetBinder::Install(app, db);
    app.RegisterScene("Cars", [&](engine::Scene& scene) {
        cars = game::BuildRaceCars(scene, db, db.Get<car::ListOfAISetups>("setups"));
    });
    app.LoadSceneNow("Cars");

    // Rev through a countdown, launch, and drive until both cars are under way.
    db.Get<framework::BoolVariable>("_isLaunchCountingDown").SetValue(true);
    db.Get<framework::GameEvent>("_onThrottleButtonPressed").Raise();
    driver.RunFrames(90);
    db.Get<framework::GameEvent>("_onThrottleButtonReleased").Raise();
    db.Get<framework::BoolVariable>("_isLaunchCountingDown").SetValue(false);
    db.Get<framework::GameEvent>("_onLaunchCountdownCompleted").Raise();
    cars.playerTimer->StartTimer();
    cars.opponentTimer->StartTimer();
    // Shift now and then so engagements and the limiter are part of the mix; the warm-up runs
    // every kind of frame once, so routine frames and lists have reached their sizes.
    int64_t frame = 0;
    auto step = [&] {
        if (++frame % 90 == 0) db.Get<framework::GameEvent>("_onUpshift").Raise();
        driver.RunFrames(1);
    };
    for (int i = 0; i < 1200; ++i) step();

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CarsFrame);

}  // namespace

BENCHMARK_MAIN();
