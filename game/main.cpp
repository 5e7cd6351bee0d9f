#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/number_format.h"
#include "framework/raise_observer.h"
#include "game/command_line.h"
#include "game/scenes/foundation_demo.h"

namespace {

class RaiseCounter : public framework::RaiseObserver {
public:
    void OnRaised(const framework::GameEvent&) override { ++count; }
    long count = 0;
};

int RunDemo(const game::Options& options) {
    std::unique_ptr<engine::LogFile> logFile;
    if (!options.logFile.empty()) logFile = std::make_unique<engine::LogFile>(options.logFile);

    game::FoundationDemoAssets assets;  // assets outlive every scene, and so the app
    engine::HeadlessDriver driver(options.dt);
    engine::App& app = driver.GetApp();
    app.GetRandom().Seed(options.seed);
    if (!options.dataDir.empty()) app.SetDataFolder(options.dataDir);
    app.SetTargetFrameRate(60);

    RaiseCounter raises;
    framework::RaiseObserver::Set(&raises);
    game::RegisterFoundationDemo(app, assets);
    app.LoadSceneNow(game::kFoundationDemoScene);
    driver.RunFor(options.seconds);
    framework::RaiseObserver::Set(nullptr);

    std::printf("%s: %lld frames, %s s of game time, %ld raises; gear %s at %s rpm\n",
                game::kFoundationDemoScene, static_cast<long long>(app.GetTime().FrameCount()),
                engine::FormatFixed(app.GetTime().TimeSinceStart(), 2).c_str(), raises.count,
                assets.currentGear.ValueToString().c_str(),
                assets.engineRPM.ValueToString().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    game::Options options;
    if (auto status = game::ParseCommandLine(argc, argv, options, std::cout, std::cerr))
        return *status;
    try {
        return RunDemo(options);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}
