/*
 * Turns the command line's options into one headless race and reports it as text or as a single
 * JSON line. The drive script, the seed, the data folder and the assets are settled first, and the
 * options are checked against the loaded stages before anything is run. A RaceRunSetup then
 * carries the choices to RunRace, with a per-frame callback when a trace is wanted. Faults go to
 * err with a nonzero status and end the run before the summary, so out receives only the report of
 * a finished race.
 */
#include "game/sim/race_sim.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "car/drivetrain_settings.h"
#include "engine/core/number_format.h"
#include "game/game_assets.h"
#include "game/replay/authored_data_hash.h"
#include "game/replay/replay_recorder.h"
#include "game/scenes/scene_names.h"
#include "game/sim/race_run.h"
#include "game/sim/race_trace.h"
#include "game/sim/temporary_folder.h"
#include "race/time_slip_json.h"

namespace game {
namespace {

// How long the sim keeps running once both cars are through: the results fade in by then.
constexpr double kResultsShownAfter = 1.5;

}  // namespace

int RunSim(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<DriveAction> script;
    // Read before the assets are loaded, so an unusable script is reported at once and without a
    // race.
    if (!options.script.empty()) {
        try {
            script = ReadDriveScript(options.script);
        } catch (const std::invalid_argument& e) {
            err << "redline: " << e.what() << "\n";
            return 2;
        }
    }
    // A fresh seed is drawn when none is given; both kinds of report print the seed, so such a run
    // can be repeated.
    const uint64_t seed = options.seed ? *options.seed : engine::Random::FreshSeed();
    // Without a data folder the run gets a temporary one. The pointer is held until the function
    // returns, because the race uses the path and the summary asks once more which kind of folder
    // it was.
    std::unique_ptr<TemporaryFolder> temporary;
    if (options.dataDir.empty()) temporary = std::make_unique<TemporaryFolder>();
    const std::string dataDir = temporary ? temporary->Path() : options.dataDir;

    engine::AssetDatabase db;
    LoadGameAssets(db,
                   options.assetsDir.empty() ? DefaultAssetsFolder(nullptr) : options.assetsDir);
    // Has to follow LoadGameAssets, since the options are checked against the stages in the
    // database.
    if (const std::string fault = CheckRaceOptions(options, StagesOf(db)); !fault.empty()) {
        err << "redline: " << fault << " (see redline --help)\n";
        return 2;
    }
    // Opened only after the options have passed, so a rejected command line does not touch the
    // trace file. From here on it observes the raises, so those of the scene's loading fall into
    // the first frame's line.
    std::unique_ptr<RaceTrace> trace;
    if (!options.trace.empty()) trace = std::make_unique<RaceTrace>(options.trace);

    RaceRunSetup setup;
    setup.stage = options.stage;
    setup.race = options.race;
    setup.seed = seed;
    setup.dt = options.dt;
    setup.maxTime = options.maxTime;
    setup.dataDir = dataDir;
    // The actions are moved away here, so the choice of driver below tests options.script, the
    // script's path, and not the emptied vector.
    setup.script = std::move(script);
    setup.runOnAfterFinish = kResultsShownAfter;
    // A script drives alone, an empty one too: the blank profile under it touches nothing.
    if (!options.script.empty())
        setup.profile.name = "script";
    else if (options.launchRpm > 0.0f || options.shiftRpm)
        setup.profile = RuleProfile("rules", options.launchRpm, options.shiftRpm);
    else
        setup.profile = *FixedProfile(options.profile, db.Get<car::DrivetrainSettings>("player"));

    // Stays empty without a trace, and RunRace then skips the call. The callback refers to locals
    // of this function, which is sound because RunRace returns before they go.
    std::function<void(engine::App&, double)> afterFrame;
    const engine::SceneObject* player = nullptr;
    const engine::SceneObject* opponent = nullptr;
    if (trace)
        afterFrame = [&](engine::App& app, double t) {
            // The scene is loaded inside RunRace, so the cars can be looked up no earlier than the
            // first frame; the pointers are kept for the frames after it.
            if (!player) {
                player = app.ActiveScene()->Find(kPlayerCar);
                opponent = app.ActiveScene()->Find(kOpponentCar);
            }
            trace->EndFrame(app.GetTime().FrameCount(), t, PlayerSample(*player),
                            OpponentSample(*opponent));
        };
    std::string recordFault;
    if (!options.record.empty()) {
        const Replay::DataHash dataHash = AuthoredDataHash(
            options.assetsDir.empty() ? DefaultAssetsFolder(nullptr) : options.assetsDir);
        setup.attach = [&, dataHash](engine::App& app) -> std::shared_ptr<void> {
            return std::make_shared<ReplayRecorder>(
                app, db, dataHash, [&](const Replay& replay, bool) {
                    WriteReplayFile(options.record, replay, &recordFault);
                });
        };
    }
    const RaceRunResult run = RunRace(db, setup, afterFrame);
    if (!recordFault.empty()) {
        err << "redline: --record: " << recordFault << "\n";
        return 1;
    }
    // No summary is printed for a race cut off by --max-time, not even in JSON; a script calling
    // the sim can tell by status 3.
    if (!run.finished) {
        err << "redline: " << RaceName(options.stage, options.race) << " did not finish within "
            << engine::FormatFixed(options.maxTime, 1) << " s of game time\n";
        return 3;
    }

    const auto& results = run.results;
    const bool playerWon = run.playerWon;
    const bool saved = run.saved;
    if (options.json) {
        // An ordered object keeps the keys in the order they are assigned below, so moving an
        // assignment changes the printed line.
        nlohmann::ordered_json j;
        // Stage 1's lines read as they did before there were stages.
        if (options.stage != 1) j["stage"] = options.stage;
        j["race"] = options.race;
        j["seed"] = seed;
        j["launch"] = LaunchOutcomeName(run.launch);
        j["results"] = nlohmann::ordered_json::array();
        for (size_t i = 0; i < results.size(); ++i) {
            nlohmann::ordered_json r;
            // The place is not stored in a result but follows from its position in the list,
            // counted from 1.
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
    out << RaceName(options.stage, options.race) << " (seed " << seed << "), driver "
        << setup.profile.name << ": " << LaunchOutcomeName(run.launch) << " launch\n";
    // Names are padded to eight columns so that the times line up: a name of 5 letters gets 3
    // spaces, one of 8 or more gets a single space.
    for (size_t i = 0; i < results.size(); ++i)
        out << "  " << i + 1 << ". " << results[i].carName
            << std::string(results[i].carName.size() < 8 ? 8 - results[i].carName.size() : 1, ' ')
            << engine::FormatFixed(results[i].time, 2) << " s\n";
    out << (playerWon ? "you won" : "you lost");
    if (saved)
        out << "; progress saved to "
            << (temporary ? "a temporary folder" : dataDir + "/userPreferences.dat");
    out << "\n";
    // Losing is a normal outcome: the status says that the race was run, not who won it.
    return 0;
}

}  // namespace game
