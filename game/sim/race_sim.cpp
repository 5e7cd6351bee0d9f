#include "game/sim/race_sim.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "car/ai_car_controller.h"
#include "car/car_start_sequence.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "game/game_assets.h"
#include "game/race_assets.h"
#include "game/scenes/gameplay_scene.h"
#include "game/sim/race_trace.h"
#include "game/sim/sim_driver.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one run's save, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "redline-sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Counts the saves of the progress. In a race only the results screen touches the save, and
// only after a win.
class SaveCounter : public engine::LogSink {
public:
    SaveCounter() { engine::Log::AddSink(this); }
    ~SaveCounter() override { engine::Log::RemoveSink(this); }
    void Write(engine::LogLevel, std::string_view text) override {
        if (text == "Saving User Preferences") ++saves;
    }
    int saves = 0;
};

enum class Launch { Unknown, Perfect, TooSlow, TooMuchRPM };

const char* LaunchName(Launch launch) {
    switch (launch) {
        case Launch::Perfect: return "perfect";
        case Launch::TooSlow: return "tooSlow";
        case Launch::TooMuchRPM: return "tooMuchRPM";
        case Launch::Unknown: break;
    }
    return "unknown";
}

Launch JudgedLaunch(const engine::App& app) {
    const auto* launch = app.FindObjectOfType<car::CarStartSequence>(true);
    if (!launch || !launch->CarHasStarted()) return Launch::Unknown;
    if (launch->PerfectStart()) return Launch::Perfect;
    if (launch->TooSlowStart()) return Launch::TooSlow;
    return Launch::TooMuchRPM;
}

// How long the sim keeps running once both cars are through: the results fade in by then.
constexpr double kResultsShownAfter = 1.5;

}  // namespace

int RunSim(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<DriveAction> script;
    if (!options.script.empty()) {
        try {
            script = ReadDriveScript(options.script);
        } catch (const std::invalid_argument& e) {
            err << "redline: " << e.what() << "\n";
            return 2;
        }
    }
    const uint64_t seed = options.seed ? *options.seed : engine::Random::FreshSeed();
    std::unique_ptr<TemporaryFolder> temporary;
    if (options.dataDir.empty()) temporary = std::make_unique<TemporaryFolder>();
    const std::string dataDir = temporary ? temporary->Path() : options.dataDir;

    engine::AssetDatabase db;
    LoadGameAssets(db, options.assetsDir.empty() ? DefaultAssetsFolder(nullptr) : options.assetsDir);
    const RaceAssets assets = RaceAssets::From(db);
    std::unique_ptr<RaceTrace> trace;
    if (!options.trace.empty()) trace = std::make_unique<RaceTrace>(options.trace);

    engine::HeadlessDriver driver(options.dt);
    engine::App& app = driver.GetApp();
    app.SetDataFolder(dataDir);
    app.GetRandom().Seed(seed);
    app.SetTargetFrameRate(60);
    RegisterGameplayScene(app, assets);
    assets.currentRaceId->SetValue(options.race);
    app.LoadSceneNow(kGameplayScene);

    auto& simDriver = app.ActiveScene()->CreateObject("SimDriver").AddComponent<SimDriver>();
    simDriver.assets = &assets;
    simDriver.launchRpm = options.launchRpm;
    simDriver.shiftRpm = options.shiftRpm;
    simDriver.script = std::move(script);

    const engine::SceneObject* player = app.ActiveScene()->Find("PlayerCar");
    const engine::SceneObject* opponent = app.ActiveScene()->Find("PoliceCar");
    SaveCounter saves;
    Launch launch = Launch::Unknown;
    const double start = app.GetTime().TimeSinceStart();
    double finishedAt = -1.0;
    for (;;) {
        driver.RunFrames(1);
        const double t = app.GetTime().TimeSinceStart() - start;
        if (launch == Launch::Unknown) launch = JudgedLaunch(app);
        if (trace)
            trace->EndFrame(app.GetTime().FrameCount(), t, PlayerSample(assets, *player),
                            OpponentSample(*opponent));
        if (finishedAt < 0.0 && assets.isRaceFinished->Value()) finishedAt = t;
        if (finishedAt >= 0.0 && t - finishedAt >= kResultsShownAfter) break;
        if (finishedAt < 0.0 && t >= options.maxTime) {
            err << "redline: race " << options.race << " did not finish within "
                << engine::FormatFixed(options.maxTime, 1) << " s of game time\n";
            return 3;
        }
    }

    const auto& results = assets.raceResults->results;
    const bool playerWon = !results.empty() && results.front().isPlayerCar;
    const bool saved = saves.saves > 0;
    if (options.json) {
        nlohmann::ordered_json j;
        j["race"] = options.race;
        j["seed"] = seed;
        j["launch"] = LaunchName(launch);
        j["results"] = nlohmann::ordered_json::array();
        for (size_t i = 0; i < results.size(); ++i) {
            nlohmann::ordered_json r;
            r["place"] = i + 1;
            r["carName"] = results[i].carName;
            // The float's own shortest digits, not those of its widening to double.
            r["time"] = std::stod(engine::FormatShortest(results[i].time));
            r["isPlayerCar"] = results[i].isPlayerCar;
            j["results"].push_back(std::move(r));
        }
        j["playerWon"] = playerWon;
        j["saved"] = saved;
        out << j.dump() << "\n";
        return 0;
    }
    out << "race " << options.race << " (seed " << seed << "): " << LaunchName(launch)
        << " launch\n";
    for (size_t i = 0; i < results.size(); ++i)
        out << "  " << i + 1 << ". " << results[i].carName
            << std::string(results[i].carName.size() < 8 ? 8 - results[i].carName.size() : 1, ' ')
            << engine::FormatFixed(results[i].time, 2) << " s\n";
    out << (playerWon ? "you won" : "you lost");
    if (saved)
        out << "; progress saved to " << (temporary ? "a temporary folder" : dataDir + "/userPreferences.dat");
    out << "\n";
    return 0;
}

}  // namespace game
