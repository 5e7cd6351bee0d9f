#include "tools/sim/race_sim.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "car/player_car.h"
#include "engine/core/number_format.h"
#include "game/game_assets.h"
#include "game/replay/data_hash/authored_data_hash.h"
#include "game/replay/replay_recorder.h"
#include "game/scenes/scene_names.h"
#include "game/sim/race_trace.h"
#include "race/time_slip_json.h"
#include "tools/sim/race_run.h"
#include "tools/sim/stage_race_fault.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

// How long the sim keeps running once both cars are through: the results fade in by then.
constexpr double kResultsShownAfter = 1.5;

}  // namespace

int RunSim(const SimSettings& settings, std::ostream& out, std::ostream& err) {
    std::vector<DriveAction> script;
    if (!settings.script.empty()) {
        try {
            script = ReadDriveScript(settings.script);
        } catch (const std::invalid_argument& e) {
            err << "redline: " << e.what() << "\n";
            return 2;
        }
    }
    const uint64_t seed = settings.seed ? *settings.seed : engine::Random::FreshSeed();
    std::unique_ptr<TemporaryFolder> temporary;
    if (settings.dataDir.empty()) temporary = std::make_unique<TemporaryFolder>();
    const std::string dataDir = temporary ? temporary->Path() : settings.dataDir;

    engine::AssetDatabase db;
    const std::string assets = AssetsFolder(settings.assetsDir);
    LoadGameAssets(db, assets);
    std::string fault = StageFault(settings.stage, StagesOf(db));
    if (fault.empty()) fault = StageRaceFault("--race", settings.race, StageOf(db, settings.stage));
    if (!fault.empty()) {
        err << "redline: " << fault << " (see redline --help)\n";
        return 2;
    }
    std::unique_ptr<RaceTrace> trace;
    if (!settings.trace.empty()) trace = std::make_unique<RaceTrace>(settings.trace);

    RaceRunSetup setup;
    setup.stage = settings.stage;
    setup.race = settings.race;
    setup.seed = seed;
    setup.dt = settings.dt;
    setup.maxTime = settings.maxTime;
    setup.dataDir = dataDir;
    setup.script = std::move(script);
    setup.runOnAfterFinish = kResultsShownAfter;
    // A script drives alone, an empty one too: the blank profile under it touches nothing.
    if (!settings.script.empty())
        setup.profile.name = "script";
    else if (settings.launchRpm > 0.0f || settings.shiftRpm)
        setup.profile = RuleProfile("rules", settings.launchRpm, settings.shiftRpm);
    else
        setup.profile =
            *FixedProfile(settings.profile, *db.Get<car::PlayerCar>("_playerCar").drivetrain);

    std::function<void(engine::App&, double)> afterFrame;
    const engine::SceneObject* player = nullptr;
    const engine::SceneObject* opponent = nullptr;
    if (trace)
        afterFrame = [&](engine::App& app, double t) {
            if (!player) {
                player = app.ActiveScene()->Find(kPlayerCar);
                opponent = app.ActiveScene()->Find(kOpponentCar);
            }
            trace->EndFrame(app.GetTime().FrameCount(), t, PlayerSample(*player),
                            OpponentSample(*opponent));
        };
    std::string recordFault;
    if (!settings.record.empty()) {
        const Replay::DataHash dataHash = AuthoredDataHash(assets);
        setup.attach = [&, dataHash](engine::App& app) -> std::shared_ptr<void> {
            return std::make_shared<ReplayRecorder>(
                app, db, dataHash, [&](const Replay& replay, bool) {
                    WriteReplayFile(settings.record, replay, &recordFault);
                });
        };
    }
    const RaceRunResult run = RunRace(db, setup, afterFrame);
    if (!recordFault.empty()) {
        err << "redline: --record: " << recordFault << "\n";
        return 1;
    }
    if (!run.finished) {
        err << "redline: " << RaceName(settings.stage, settings.race) << " did not finish within "
            << engine::FormatFixed(settings.maxTime, 1) << " s of game time\n";
        return 3;
    }

    const auto& results = run.results;
    const bool playerWon = run.playerWon;
    const bool saved = run.saved;
    if (settings.json) {
        nlohmann::ordered_json j;
        // Stage 1's lines read as they did before there were stages.
        if (settings.stage != 1) j["stage"] = settings.stage;
        j["race"] = settings.race;
        j["seed"] = seed;
        j["launch"] = LaunchOutcomeName(run.launch);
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
        j["driver"] = setup.profile.name;
        j["slip"]["player"] = race::TimeSlipJson(run.playerSlip);
        j["slip"]["opponent"] = race::TimeSlipJson(run.opponentSlip);
        out << j.dump() << "\n";
        return 0;
    }
    out << RaceName(settings.stage, settings.race) << " (seed " << seed << "), driver "
        << setup.profile.name << ": " << LaunchOutcomeName(run.launch) << " launch\n";
    for (size_t i = 0; i < results.size(); ++i)
        out << "  " << i + 1 << ". " << results[i].carName
            << std::string(results[i].carName.size() < 8 ? 8 - results[i].carName.size() : 1, ' ')
            << engine::FormatFixed(results[i].time, 2) << " s\n";
    out << (playerWon ? "you won" : "you lost");
    if (saved)
        out << "; progress saved to "
            << (temporary ? "a temporary folder" : dataDir + "/userPreferences.dat");
    out << "\n";
    return 0;
}

}  // namespace game
