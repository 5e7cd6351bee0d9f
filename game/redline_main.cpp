#include "game/redline_main.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <ostream>

#include "engine/assets/asset_database.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/number_format.h"
#include "framework/raise_observer.h"
#include "game/command_line.h"
#include "game/game_assets.h"
#include "game/scenes/foundation_demo.h"

namespace game {
namespace {

class RaiseCounter : public framework::RaiseObserver {
public:
    void OnRaised(const framework::GameEvent&) override { ++count; }
    long count = 0;
};

int RunDemo(const Options& options, std::ostream& out) {
    FoundationDemoAssets assets;  // assets outlive every scene, and so the app
    engine::HeadlessDriver driver(options.dt);
    engine::App& app = driver.GetApp();
    app.GetRandom().Seed(options.seed.value_or(1));
    if (!options.dataDir.empty()) app.SetDataFolder(options.dataDir);
    app.SetTargetFrameRate(60);

    RaiseCounter raises;
    framework::RaiseObserver::Set(&raises);
    RegisterFoundationDemo(app, assets);
    app.LoadSceneNow(kFoundationDemoScene);
    driver.RunFor(options.seconds);
    framework::RaiseObserver::Set(nullptr);

    out << kFoundationDemoScene << ": " << app.GetTime().FrameCount() << " frames, "
        << engine::FormatFixed(app.GetTime().TimeSinceStart(), 2) << " s of game time, "
        << raises.count << " raises; gear " << assets.currentGear.ValueToString() << " at "
        << assets.engineRPM.ValueToString() << " rpm\n";
    return 0;
}

}  // namespace

int RedlineMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options options;
    if (auto status = ParseCommandLine(argc, argv, options, out, err)) return *status;
    try {
        std::unique_ptr<engine::LogFile> logFile;
        if (!options.logFile.empty()) logFile = std::make_unique<engine::LogFile>(options.logFile);
        engine::AssetDatabase db;
        LoadGameAssets(db, options.assetsDir.empty() ? DefaultAssetsFolder(argc > 0 ? argv[0] : nullptr)
                                                     : options.assetsDir);
        return RunDemo(options, out);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}

}  // namespace game
