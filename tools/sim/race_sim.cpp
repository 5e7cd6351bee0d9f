/*
 * Turns one set of sim options into a headless race and a printed report. RunSim settles the
 * script, upgrades, seed and save folder, loads the assets, checks stage and race against them,
 * picks a driver and hands all of it to RunRace. Trace and replay hang on that run as callbacks
 * into RunSim's own locals. Faults it detects go to err with a non-zero status, and out gets
 * nothing until the race is known to have finished.
 */
#include "tools/sim/race_sim.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "career/career.h"
#include "career/upgrade.h"
#include "engine/core/number_format.h"
#include "engine/services/atomic_file.h"
#include "game/game_assets.h"
#include "game/replay/data_hash/authored_data_hash.h"
#include "game/replay/replay_recorder.h"
#include "game/scenes/scene_names.h"
#include "game/sim/race_trace.h"
#include "progress/utf8.h"
#include "race/time_slip_json.h"
#include "tools/sim/race_run.h"
#include "tools/sim/stage_race_fault.h"
#include "tools/sim/temporary_folder.h"
#include "tools/sim/upgrade_list_text.h"

namespace game {
namespace {

// How long the sim keeps running once both cars are through: the results fade in by then.
constexpr double kResultsShownAfter = 1.5;

// The upgrades of a career file: false, with the fault as one line, when it cannot be used.
bool ReadCareerUpgrades(const std::string& path, career::UpgradeLevels& out, std::string& fault) {
    std::string text;
    std::string error;
    career::Career::State state;
    // Parsing runs only after a successful read, and both steps report through the same error, so
    // the fault carries the reason of whichever failed. out stays untouched unless both succeed.
    if (!engine::ReadWholeFile(path, &text, &error, career::Career::kMaxFileBytes) ||
        !career::ParseCareerText(text, state, &error)) {
        fault = "--career " + progress::QuotedPath(path) + ": " + progress::PrintableText(error);
        return false;
    }
    out = state.upgrades;
    return true;
}

// The ordered JSON type keeps insertion order, so the keys come out in kUpgrades order instead of
// alphabetically.
nlohmann::ordered_json UpgradesJson(const career::UpgradeLevels& levels) {
    nlohmann::ordered_json j;
    for (const career::Upgrade upgrade : career::kUpgrades)
        j[std::string(career::UpgradeName(upgrade))] = levels.Of(upgrade);
    return j;
}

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
    // A career file replaces these levels as a whole; the two sources are not merged.
    career::UpgradeLevels upgrades = settings.upgrades;
    if (!settings.careerFile.empty()) {
        std::string fault;
        if (!ReadCareerUpgrades(settings.careerFile, upgrades, fault)) {
            err << "redline: " << fault << "\n";
            return 2;
        }
    }
    const bool stock = upgrades == career::UpgradeLevels{};
    // Kept in a local because the run and the report both need it: a freshly drawn seed can be
    // passed back in to repeat the race.
    const uint64_t seed = settings.seed ? *settings.seed : engine::Random::FreshSeed();
    // Held at function scope so the folder outlasts RunRace, which saves into it, and is removed
    // on every return path.
    std::unique_ptr<TemporaryFolder> temporary;
    if (settings.dataDir.empty()) temporary = std::make_unique<TemporaryFolder>();
    const std::string dataDir = temporary ? temporary->Path() : settings.dataDir;

    engine::AssetDatabase db;
    const std::string assets = AssetsFolder(settings.assetsDir);
    LoadGameAssets(db, assets);
    // These checks need the loaded database. The stage goes first, so StageOf is asked only for a
    // stage that exists.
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
    // script is moved from here, so the driver choice below tests settings.script instead. That
    // also tells a script that parsed to no actions from no script at all.
    setup.script = std::move(script);
    setup.upgrades = upgrades;
    // With 0 the run would stop in the finishing frame, before the results screen could fade in
    // and save a win.
    setup.runOnAfterFinish = kResultsShownAfter;
    // A script drives alone, an empty one too: the blank profile under it touches nothing.
    if (!settings.script.empty())
        setup.profile.name = "script";
    else if (settings.launchRpm > 0.0f || settings.shiftRpm)
        setup.profile = RuleProfile("rules", settings.launchRpm, settings.shiftRpm);
    else
        setup.profile = *FixedProfile(settings.profile, FitRaceCar(db, upgrades));

    std::function<void(engine::App&, double)> afterFrame;
    const engine::SceneObject* player = nullptr;
    const engine::SceneObject* opponent = nullptr;
    if (trace)
        afterFrame = [&](engine::App& app, double t) {
            // The scene is built inside RunRace, so the cars can be looked up no earlier than the
            // first frame. The pointers are then reused, which relies on both cars living until
            // the last frame.
            if (!player) {
                player = app.ActiveScene()->Find(kPlayerCar);
                opponent = app.ActiveScene()->Find(kOpponentCar);
            }
            trace->EndFrame(app.GetTime().FrameCount(), t, PlayerSample(*player),
                            OpponentSample(*opponent));
        };
    // Filled by the recorder's callback during RunRace, so it means something only after that call
    // returns.
    std::string recordFault;
    if (!settings.record.empty()) {
        const Replay::DataHash dataHash = AuthoredDataHash(assets);
        // dataHash is captured by value because it goes out of scope before RunRace calls attach;
        // the things captured by reference outlive the run.
        setup.attach = [&, dataHash](engine::App& app) -> std::shared_ptr<void> {
            return std::make_shared<ReplayRecorder>(
                app, db, dataHash, [&](const Replay& replay, bool) {
                    WriteReplayFile(settings.record, replay, &recordFault);
                });
        };
    }
    const RaceRunResult run = RunRace(db, setup, afterFrame);
    // Tested before finished: a run that timed out and also failed to write its replay returns 1,
    // not 3, and a finished race prints no result.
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
        // This reference points into j, whose ordered object stores its members in a vector.
        // Adding another key to j may move them, so pay must not be used after the driver key is
        // set.
        nlohmann::ordered_json& pay = j["pay"];
        pay["lines"] = nlohmann::ordered_json::array();
        for (const career::Pay::Line& line : run.pay.lines)
            pay["lines"].push_back({{"label", line.label}, {"amount", line.amount}});
        pay["total"] = run.pay.total;
        j["driver"] = setup.profile.name;
        if (!stock) j["upgrades"] = UpgradesJson(upgrades);
        j["slip"]["player"] = race::TimeSlipJson(run.playerSlip);
        j["slip"]["opponent"] = race::TimeSlipJson(run.opponentSlip);
        out << j.dump() << "\n";
        return 0;
    }
    out << RaceName(settings.stage, settings.race) << " (seed " << seed << "), driver "
        << setup.profile.name;
    if (!stock) out << ", upgrades " << UpgradeListText(upgrades);
    out << ": " << LaunchOutcomeName(run.launch) << " launch\n";
    // Names are padded to eight columns: five letters get three spaces, eight or more get one. The
    // size test also keeps the unsigned subtraction from wrapping.
    for (size_t i = 0; i < results.size(); ++i)
        out << "  " << i + 1 << ". " << results[i].carName
            << std::string(results[i].carName.size() < 8 ? 8 - results[i].carName.size() : 1, ' ')
            << engine::FormatFixed(results[i].time, 2) << " s\n";
    out << (playerWon ? "you won" : "you lost");
    // A temporary folder is not given by path, since it is gone once this function returns.
    if (saved)
        out << "; progress saved to "
            << (temporary ? "a temporary folder" : dataDir + "/userPreferences.dat");
    // A total of 300 with lines A 200 and B 100 prints "pay 300: A 200, B 100"; without lines only
    // the total appears.
    out << "\npay " << run.pay.total;
    for (size_t i = 0; i < run.pay.lines.size(); ++i)
        out << (i ? ", " : ": ") << run.pay.lines[i].label << " " << run.pay.lines[i].amount;
    out << "\n";
    return 0;
}

}  // namespace game
