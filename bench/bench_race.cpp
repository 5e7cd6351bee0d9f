// A whole race of the full gameplay scene (cars, race, HUD, sound, cameras), headless at 1/60 s
// frames with a good driver: the CPU time of one frame, how much faster than real time that is,
// and the heap allocations made from the countdown start to the finish.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>

#include "bench/alloc_counter.h"
#include "engine/assets/asset_binder.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"
#include "framework/int_variable.h"
#include "game/game_assets.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "game/sim/sim_driver.h"
#include "tools/sim/race_run.h"

namespace {

// CPU time of this thread: other work on a shared machine does not count against the race.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Notes the allocation count when the countdown starts and when the race ends.
struct AllocationWindow {
    uint64_t atCountdownStart = 0;
    uint64_t atRaceFinish = 0;
    bool started = false;
    void OnCountdownStart() { started = true; }
    void OnRaceFinish() { atRaceFinish = bench::AllocationCount(); }
};

// Two drivers: the sim's rule driver, whose throttle rule presses and releases in nearly every
// countdown frame, and a finger that holds the throttle once and taps each shift.
void SetUpDriver(game::SimDriver& sim, bool taps) {
    if (!taps) {
        sim.profile = game::RuleProfile("rules", 5800.0f, 7000.0f);
        return;
    }
    using Kind = game::DriveAction::Kind;
    sim.script = {{4.0, Kind::PressThrottle}, {5.4, Kind::ReleaseThrottle},
                  {6.9, Kind::TapUpshift},    {9.25, Kind::TapUpshift},
                  {12.8, Kind::TapUpshift},   {18.1, Kind::TapUpshift}};
}

void BM_WholeRace(benchmark::State& state) {
    const bool taps = state.range(0) != 0;
    constexpr float kDt = 1.0f / 60.0f;
    const auto folder = std::filesystem::temp_directory_path() / "redline-bench-race";
    std::filesystem::create_directories(folder);
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_BENCH_ASSETS);
    engine::HeadlessDriver driver(kDt);
    engine::App& app = driver.GetApp();
    app.SetDataFolder(folder.string());
    app.GetRandom().Seed(1);
    game::RegisterGameScenes(app, db);
    // The menu first, as in a real run: it leaves the music playing through every race.
    app.LoadSceneNow(game::kMenuScene);
    driver.RunFrames(2);
    AllocationWindow window;
    // Subscribed ahead of every scene component, so the race-end count comes before the results
    // screen saves the progress.
    db.Get<framework::GameEvent>("_onLaunchCountdownStart")
        .AddListener(engine::Action<>::Of<&AllocationWindow::OnCountdownStart>(&window));
    db.Get<framework::GameEvent>("_onRaceFinish")
        .AddListener(engine::Action<>::Of<&AllocationWindow::OnRaceFinish>(&window));

    int64_t frames = 0, racingFrames = 0;
    uint64_t racingAllocations = 0;
    double seconds = 0.0;
    auto race = [&] {
        db.Get<framework::IntVariable>("_currentRaceId").SetValue(1);
        app.LoadSceneNow(game::StageOf(db, 1).gameplayScene);
        game::CloseStartCard(app);
        // Bound before it wakes, as a scene's components are.
        engine::SceneObject& finger = app.ActiveScene()->CreateObject("SimDriver");
        finger.SetActive(false);
        auto& sim = finger.AddComponent<game::SimDriver>();
        engine::AssetBinder(db).Bind(sim);
        SetUpDriver(sim, taps);
        finger.SetActive(true);
        const int64_t first = app.GetTime().FrameCount();
        const double start = ThreadSeconds();
        int64_t countdownFrame = -1;
        // The flag still says true from the last race until the scene's first frame resets it.
        do {
            driver.RunFrames(1);
            // Counted from the end of the frame that started the countdown.
            if (countdownFrame < 0 && window.started) {
                countdownFrame = app.GetTime().FrameCount();
                window.atCountdownStart = bench::AllocationCount();
            }
        } while (!db.Get<framework::BoolVariable>("_isRaceFinished").Value());
        seconds += ThreadSeconds() - start;
        frames += app.GetTime().FrameCount() - first;
        racingFrames += app.GetTime().FrameCount() - countdownFrame;
        racingAllocations += window.atRaceFinish - window.atCountdownStart;
        window = {};
    };
    // One race to warm the pools (routine frames, list capacities), then the measured ones.
    race();
    frames = racingFrames = 0;
    racingAllocations = 0;
    seconds = 0.0;
    for (auto _ : state) race();
    state.counters["frames/s"] = static_cast<double>(frames) / seconds;
    state.counters["us/frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["x realtime"] = static_cast<double>(frames) * kDt / seconds;
    state.counters["race allocs/frame"] =
        static_cast<double>(racingAllocations) / static_cast<double>(racingFrames);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeRace)->ArgName("finger_taps")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
