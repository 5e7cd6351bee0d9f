// A whole race of the gameplay scene, headless at 1/60 s frames with a good driver: how much
// faster than real time it runs, and the heap allocations made while the cars race.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_driver.h"
#include "framework/action.h"
#include "game/game_assets.h"
#include "game/race_assets.h"
#include "game/scenes/gameplay_scene.h"
#include "game/sim/sim_driver.h"

namespace {

// Notes the allocation count when the countdown starts and when the race ends.
struct AllocationWindow {
    uint64_t atCountdownStart = 0;
    uint64_t atRaceFinish = 0;
    bool started = false;
    void OnCountdownStart() { started = true; }
    void OnRaceFinish() { atRaceFinish = bench::AllocationCount(); }
};

void BM_WholeRace(benchmark::State& state) {
    constexpr float kDt = 1.0f / 60.0f;
    const auto folder = std::filesystem::temp_directory_path() / "redline-bench-race";
    std::filesystem::create_directories(folder);
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_BENCH_ASSETS);
    const game::RaceAssets assets = game::RaceAssets::From(db);
    engine::HeadlessDriver driver(kDt);
    engine::App& app = driver.GetApp();
    app.SetDataFolder(folder.string());
    app.GetRandom().Seed(1);
    game::RegisterGameplayScene(app, assets);
    AllocationWindow window;
    // Subscribed ahead of every scene component, so the race-end count comes before the results
    // screen saves the progress.
    assets.onLaunchCountdownStart->AddListener(
        framework::Action<>::Of<&AllocationWindow::OnCountdownStart>(&window));
    assets.onRaceFinish->AddListener(framework::Action<>::Of<&AllocationWindow::OnRaceFinish>(&window));

    int64_t frames = 0, racingFrames = 0;
    uint64_t racingAllocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        assets.currentRaceId->SetValue(1);
        app.LoadSceneNow(game::kGameplayScene);
        auto& sim = app.ActiveScene()->CreateObject("SimDriver").AddComponent<game::SimDriver>();
        sim.assets = &assets;
        sim.launchRpm = 5800.0f;
        sim.shiftRpm = 7000.0f;
        const int64_t first = app.GetTime().FrameCount();
        const auto start = std::chrono::steady_clock::now();
        int64_t countdownFrame = -1;
        // The flag still says true from the last race until the scene's first frame resets it.
        do {
            driver.RunFrames(1);
            // Counted from the end of the frame that started the countdown.
            if (countdownFrame < 0 && window.started) {
                countdownFrame = app.GetTime().FrameCount();
                window.atCountdownStart = bench::AllocationCount();
            }
        } while (!assets.isRaceFinished->Value());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += app.GetTime().FrameCount() - first;
        racingFrames += app.GetTime().FrameCount() - countdownFrame;
        racingAllocations += window.atRaceFinish - window.atCountdownStart;
        window = {};
    }
    state.counters["frames/s"] = static_cast<double>(frames) / seconds;
    state.counters["x realtime"] = static_cast<double>(frames) * kDt / seconds;
    state.counters["race allocs/frame"] =
        static_cast<double>(racingAllocations) / static_cast<double>(racingFrames);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
