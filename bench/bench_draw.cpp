// Drawing with the window backend on the software renderer, offscreen (SDL's dummy video
// driver): one racing frame of the gameplay scene at the default window size and at the full
// reference size, and a start of the game up to its first drawn menu frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log.h"
#include "game/play/play_session.h"

namespace {

std::string DataFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "redline-bench-draw";
    std::filesystem::create_directories(folder);
    return folder.string();
}

game::Options PlayOptions(const char* scene) {
    game::Options options;
    options.assetsDir = REDLINE_BENCH_ASSETS;
    options.dataDir = DataFolder();
    options.scene = scene;
    options.seed = 1;
    return options;
}

// A race under way: the player holds the throttle through the countdown, then the frame at 9 s
// (both cars moving, dials and progress showing) is drawn again and again.
void BM_DrawRacingFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const game::Options options = PlayOptions("MAIN_Scene_VORDEL");
    engine::AssetDatabase db;
    game::LoadPlayAssets(options, db);
    engine::SdlOptions window;
    window.width = static_cast<int>(state.range(0));
    window.height = static_cast<int>(state.range(1));
    window.fixedFrameTime = 1.0f / 60.0f;
    engine::SdlDriver driver(window);
    std::istringstream in("4.0 press ThrottleButton\n5.6 release ThrottleButton\n");
    game::PlaySession session(driver.GetApp(), db, options, game::ParseInputScript(in, "bench"));
    driver.SetBeforeFrame([&] { session.BeforeFrame(); });
    while (driver.GetApp().GetTime().TimeSinceStart() < 9.0) driver.RunFrames(1);
    for (auto _ : state) driver.RenderFrame();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_DrawRacingFrame)
    ->Args({450, 975})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the menu on screen: the game's data read, the window opened, the menu scene
// built and its first frame drawn and shown.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const game::Options options = PlayOptions("MENU_Scene");
    for (auto _ : state) {
        engine::AssetDatabase db;
        game::LoadPlayAssets(options, db);
        engine::SdlOptions window;
        window.fixedFrameTime = 1.0f / 60.0f;
        engine::SdlDriver driver(window);
        game::PlaySession session(driver.GetApp(), db, options, {});
        driver.RunFrames(1);
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Offscreen and silent unless told otherwise: the figures are the software renderer's.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
