// Replays: checking a recorded race frame by frame (redline replay FILE --verify), the sim's and
// a player's, in game seconds per wall-clock second and per second of this thread's CPU time, and
// what recording a race adds to the heap allocations of its frames from the countdown's start to
// the finish.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <iterator>
#include <sstream>
#include <string>

#include "bench/alloc_counter.h"
#include "car/player_car.h"
#include "desktop/redline_main.h"
#include "engine/core/log_capture.h"
#include "framework/bool_variable.h"
#include "game/game_assets.h"
#include "game/replay/replay_check.h"
#include "game/replay/replay_recorder.h"
#include "tools/sim/race_run.h"
#include "tools/sim/temporary_folder.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// "redline sim --race 4 --seed 99": the good driver's race, recorded or not. Returns the heap
// allocations from the countdown's start (1.5 s) to the finish and the frames between.
uint64_t Race(const engine::AssetDatabase& db, const std::string& dataDir, game::Replay* into,
              int64_t* frames) {
    game::RaceRunSetup setup;
    setup.race = 4;
    setup.seed = 99;
    setup.dataDir = dataDir;
    setup.runOnAfterFinish = 1.5;
    setup.profile = *game::FixedProfile("good", *db.Get<car::PlayerCar>("_playerCar").drivetrain);
    if (into)
        setup.attach = [&db, into](engine::App& app) -> std::shared_ptr<void> {
            return std::make_shared<game::ReplayRecorder>(
                app, db, game::Replay::DataHash{},
                [into](const game::Replay& replay, bool) { *into = replay; });
        };
    const auto& finished = db.Get<framework::BoolVariable>("_isRaceFinished");
    uint64_t from = 0, to = 0;
    *frames = 0;
    game::RunRace(db, setup, [&](engine::App&, double t) {
        if (from == 0 && t >= 1.5) from = bench::AllocationCount();
        if (from != 0 && to == 0) ++*frames;
        if (to == 0 && finished.Value()) to = bench::AllocationCount();
    });
    return to - from;
}

// Race 1 of the screenshot tour as a player drives it, through "redline play --headless": a
// handful of taps, where the sim's driver works the pedal in many frames.
game::Replay PlayersRace(const std::string& folder) {
    const std::string file = folder + "/tour.rlr";
    const std::string input = std::string(REDLINE_BENCH_TOOLS) + "/screenshot_tour.txt";
    const std::string dataDir = folder + "/data";
    const char* argv[] = {
        "redline", "play",       "--headless",    "--assets", REDLINE_BENCH_ASSETS, "--seed",
        "3",       "--data-dir", dataDir.c_str(), "--input",  input.c_str(),        "--exit-after",
        "22",      "--record",   file.c_str()};
    std::ostringstream out, err;
    if (game::RedlineMain(static_cast<int>(std::size(argv)), argv, out, err) != 0) return {};
    return game::ReadReplayFile(file);
}

// Arg 0: the sim's race 4 with seed 99; arg 1: the player's race.
void BM_VerifyReplay(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_BENCH_ASSETS);
    const game::TemporaryFolder data("redline-bench-replay");
    game::Replay replay;
    int64_t frames = 0;
    if (state.range(0) == 0)
        Race(db, data.Path(), &replay, &frames);
    else
        replay = PlayersRace(data.Path());
    if (replay.Frames() == 0) {
        state.SkipWithError("no race was recorded");
        return;
    }
    double gameSeconds = 0.0;
    for (float dt : replay.frameTimes) gameSeconds += dt;

    double seconds = 0.0;
    double wall = 0.0;
    int64_t checks = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        const game::ReplayCheck check = game::VerifyReplay(db, replay);
        seconds += ThreadSeconds() - start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        ++checks;
        if (check.firstDifference != 0) {
            state.SkipWithError("the replay parted from its recording");
            return;
        }
    }
    state.counters["game s/wall s"] = gameSeconds * static_cast<double>(checks) / wall;
    state.counters["game s/CPU s"] = gameSeconds * static_cast<double>(checks) / seconds;
    state.counters["frames/s"] =
        static_cast<double>(replay.Frames()) * static_cast<double>(checks) / seconds;
    state.counters["inputs"] = static_cast<double>(replay.inputs.size());
}
BENCHMARK(BM_VerifyReplay)->ArgName("players_race")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Recording must not allocate in the frames of a race: the same race with and without a
// recorder, from the countdown's start to the finish.
void BM_RecordingAllocations(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_BENCH_ASSETS);
    const game::TemporaryFolder data("redline-bench-replay");
    int64_t frames = 0;
    Race(db, data.Path(), nullptr, &frames);  // what the engine keeps warm
    double extra = 0.0;
    for (auto _ : state) {
        game::Replay replay;
        const uint64_t plain = Race(db, data.Path(), nullptr, &frames);
        const uint64_t recorded = Race(db, data.Path(), &replay, &frames);
        extra = static_cast<double>(recorded) - static_cast<double>(plain);
        if (recorded > plain) {
            state.SkipWithError("recording allocated in the frames of the race");
            return;
        }
    }
    state.counters["recorder allocs/frame"] =
        extra > 0.0 ? extra / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_RecordingAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
