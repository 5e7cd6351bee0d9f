// Drawing with the window backend on the software renderer, offscreen (SDL's dummy video
// driver): one racing frame of the gameplay scene at the default window size and at the full
// reference size, and a start of the game up to its first drawn menu frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "game/play/play_session.h"
#include "hud/ui_callout.h"

namespace {

std::string DataFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "redline-bench-draw";
    std::filesystem::create_directories(folder);
    return folder.string();
}

game::PlaySettings PlayOptions(const char* scene) {
    game::PlaySettings options;
    options.assetsDir = REDLINE_BENCH_ASSETS;
    options.dataDir = DataFolder();
    options.scene = scene;
    options.seed = 1;
    return options;
}

// Puts the launch banner and a shift label up for good, as in the second after a launch that is
// followed at once by a shift.
void ShowJudgements(engine::App& app) {
    for (const char* name : {"LaunchBanner", "ShiftLabel"})
        if (engine::SceneObject* object = app.ActiveScene()->Find(name))
            object->GetComponent<hud::UI_Callout>()->Show("PERFECT SHIFT",
                                                          {0.2f, 0.9f, 0.35f, 1.0f}, -1.0f);
}

// The gameplay scene in a window of the benchmark's size (its first two arguments), played by an
// input script up to a game time.
class PlayedRace {
public:
    PlayedRace(const benchmark::State& state, const char* input, double until)
        : options_(PlayOptions("MAIN_Scene_VORDEL")), driver_(Window(state)) {
        game::LoadPlayAssets(options_, db_);
        std::istringstream in(input);
        session_ = std::make_unique<game::PlaySession>(driver_.GetApp(), db_, options_,
                                                       game::ParseInputScript(in, "bench"));
        driver_.SetBeforeFrame([this] { session_->BeforeFrame(); });
        while (driver_.GetApp().GetTime().TimeSinceStart() < until) driver_.RunFrames(1);
    }

    engine::SdlDriver& Driver() { return driver_; }

private:
    static engine::SdlOptions Window(const benchmark::State& state) {
        engine::SdlOptions window;
        window.width = static_cast<int>(state.range(0));
        window.height = static_cast<int>(state.range(1));
        window.fixedFrameTime = 1.0f / 60.0f;
        return window;
    }

    game::PlaySettings options_;
    engine::AssetDatabase db_;  // outlives the driver's app, whose scenes point into it
    engine::SdlDriver driver_;
    std::unique_ptr<game::PlaySession> session_;
};

// A race under way: the player closes the start card, holds the throttle through the countdown,
// then the frame at 9 s (both cars moving, first gear on the limiter, dials and progress showing;
// with the third argument 1 also the launch banner and a shift label) is drawn again and again.
void BM_DrawRacingFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    PlayedRace race(
        state, "0.2 tap StartMenuClose\n4.2 press ThrottleButton\n5.8 release ThrottleButton\n",
        9.0);
    if (state.range(2)) {
        ShowJudgements(race.Driver().GetApp());
        race.Driver().RunFrames(1);
    }
    for (auto _ : state) race.Driver().RenderFrame();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_DrawRacingFrame)
    ->Args({450, 975, 0})
    ->Args({1080, 2340, 0})
    ->Args({450, 975, 1})
    ->Args({1080, 2340, 1})
    ->ArgNames({"width", "height", "judgements"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The results after a won race with the time slip of both cars open over them (the screenshot
// tour's race, from the gameplay scene's start), drawn again and again.
void BM_DrawResultsWithSlip(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    PlayedRace race(state,
                    "0.2 tap StartMenuClose\n4.3 press ThrottleButton\n5.9 release ThrottleButton\n"
                    "7.1 tap UpshiftButton\n9.45 tap UpshiftButton\n13.0 tap UpshiftButton\n"
                    "20.5 tap TimeSlipButton\n",
                    21.23);
    const engine::SceneObject* slip = race.Driver().GetApp().ActiveScene()->Find("TimeSlip");
    const auto* shown = slip ? slip->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!shown || shown->alpha < 1.0f) state.SkipWithError("the time slip is not open");
    for (auto _ : state) race.Driver().RenderFrame();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_DrawResultsWithSlip)
    ->Args({450, 975})
    ->Args({1080, 2340})
    ->ArgNames({"width", "height"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the menu on screen: the game's data read, the window opened, the menu scene
// built and its first frame drawn and shown.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const game::PlaySettings options = PlayOptions("MENU_Scene");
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
