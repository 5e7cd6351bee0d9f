/*
 * Sets up one run of the game on an App and follows it while a driver steps the frames. The
 * constructor turns the settings into a data folder, a seeded random generator, an input player
 * and, when wanted, a trace and a replay recorder, then loads the start scene. The driver calls
 * BeforeFrame and AfterFrame around each frame, and Finish at the end. Scene changes arrive
 * through the journal's callbacks, which refresh the race numbers and car pointers; recorded races
 * arrive in OnRaceRecorded, which picks the files to write.
 */
#include "game/play/play_session.h"

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "dialogue/dialogue_option.h"
#include "dialogue/dialogue_option_array_event.h"
#include "dialogue/ui_dialogue.h"
#include "engine/assets/json_reader.h"
#include "engine/core/delegate.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/services/atomic_file.h"
#include "framework/string_event.h"
#include "game/application.h"
#include "game/game_assets.h"
#ifndef __EMSCRIPTEN__
#include "game/replay/data_hash/authored_data_hash.h"
#endif
#include "game/run_heading.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "progress/current_stage.h"
#include "progress/race_records.h"
#include "progress/user_preferences.h"

namespace game {

using engine::Quoted;
namespace {

// Without --exit-after a run ends this long after its last input, or at kIdleRun.
constexpr double kAfterLastInput = 5.0;
constexpr double kIdleRun = 60.0;

using TextAction = engine::Action<std::string>;
using OptionsAction = engine::Action<std::vector<const dialogue::DialogueOption*>>;
using RaceAction = engine::Action<int32_t>;

std::string DescribeRace(const race::RaceResults& raceResults, int stage, int race) {
    return RaceName(stage, race).append(DescribeResults(raceResults));
}

}  // namespace

// No input path counts as success and leaves the list as it was. Only std::invalid_argument, which
// the script reader throws for a broken or unreadable script, becomes a printed line; other
// exceptions pass through.
bool ReadInput(const PlaySettings& settings, std::vector<InputAction>& input, std::ostream& err) {
    if (settings.input.empty()) return true;
    try {
        input = ReadInputScript(settings.input);
        return true;
    } catch (const std::invalid_argument& e) {
        err << "redline: " << e.what() << "\n";
        return false;
    }
}

std::unique_ptr<engine::LogFile> OpenDataLog(const engine::App& app,
                                             const engine::LogBacklog& backlog) {
    std::error_code ec;
    std::filesystem::create_directories(app.DataFolder(), ec);
    try {
        return std::make_unique<engine::LogFile>(app.DataFolder() + "/" + kDataLogFile, backlog,
                                                 RunHeading());
    } catch (const std::runtime_error& e) {
        engine::Log::Warning(e.what());
        return nullptr;
    }
}

void LoadPlayAssets(const PlaySettings& settings, engine::AssetDatabase& db) {
    LoadGameAssets(db, AssetsFolder(settings.assetsDir));
}

PlaySession::PlaySession(engine::App& app, const engine::AssetDatabase& db,
                         const PlaySettings& settings, std::vector<InputAction> input,
                         bool keepLastReplay)
    : app_(app), db_(db) {
    raceSelected_ = &db_.Get<framework::IntEvent>("_raceSelected");
    currentRaceId_ = &db_.Get<framework::IntVariable>("_currentRaceId");
    raceResults_ = &db_.Get<race::RaceResults>("_raceResults");
    // The replay paths further down are built from DataFolder(), so the folder has to be set
    // before them.
    app.SetDataFolder(settings.dataDir.empty() ? engine::DefaultDataFolder(kApplicationName)
                                               : settings.dataDir);
    const uint64_t seed = settings.seed ? *settings.seed : engine::Random::FreshSeed();
    app.GetRandom().Seed(seed);
    RegisterGameScenes(app, db_);
    const std::string scene = settings.scene.empty() ? kMenuScene : settings.scene;
    // Checked before any listener is added: a constructor that throws never runs its destructor,
    // which is where the listeners are removed.
    if (!app.HasScene(scene)) {
        std::string message = "no scene named ";
        message.append(Quoted(scene)).append(" (scenes: ");
        const std::vector<std::string> names = app.SceneNames();
        for (size_t i = 0; i < names.size(); ++i) message.append(i ? ", " : "").append(names[i]);
        throw std::invalid_argument(message.append(")"));
    }
    if (!settings.trace.empty()) trace_ = std::make_unique<RaceTrace>(settings.trace);
    // An explicit limit wins. Otherwise a run without input gets 60 s, and one whose last action
    // starts at 12 s ends at 17 s. back() is the latest action because scripts come sorted by
    // time, and it must be read before the list is moved into the player.
    exitAfter_ = settings.exitAfter ? *settings.exitAfter
                 : input.empty()    ? kIdleRun
                                    : input.back().seconds + kAfterLastInput;
    player_ = std::make_unique<InputPlayer>(app, std::move(input));

    // The listeners are bound to this object's address, and the destructor removes each by
    // building the same delegate again. A listener added here needs its counterpart there.
    raceSelected_->AddListener(RaceAction::Of<&PlaySession::OnRaceSelected>(this));
    db_.Get<framework::StringEvent>("_showDialogueText")
        .AddListener(TextAction::Of<&PlaySession::OnText>(this));
    db_.Get<dialogue::DialogueOptionArrayEvent>("_showDialogueOptions")
        .AddListener(OptionsAction::Of<&PlaySession::OnOptions>(this));
    journal_ = std::make_unique<SceneJournal>(
        app,
        [this](const std::string& name) {
            // A choice belongs to the visit of the menu it was made in; the races button of
            // the results can bring the menu back.
            raceChosen_ = 0;
            // Copied on entry because Describe runs only when the scene is left, when
            // _currentRaceId may already hold another race.
            if (const progress::StageSettings* stage = StagesOf(db_).FindByScene(name)) {
                stageEntered_ = stage->stage_id;
                raceEntered_ = currentRaceId_->Value();
            }
            // The trace follows the cars of the scene just entered; other scenes have none.
            const engine::Scene* active = app_.ActiveScene();
            playerCar_ = active ? active->Find(kPlayerCar) : nullptr;
            opponentCar_ = active ? active->Find(kOpponentCar) : nullptr;
        },
        [this](const std::string& name) { return Describe(name); });
    recordFile_ = settings.record;
    // The record file takes unfinished races too, the last-replay file only finished ones;
    // OnRaceRecorded tells them apart by comparing each name with recordFile_.
    if (!recordFile_.empty()) replayFiles_.push_back(recordFile_);
    if (keepLastReplay) replayFiles_.push_back(app.DataFolder() + "/" + kLastReplayFile);
    keepBestReplays_ = keepLastReplay;
    // This session is the one writer of the replays folder: a run killed mid-write left its
    // temporary files there.
    if (keepBestReplays_)
        engine::RemoveLeftoverTemporaryFilesIn(
            (std::filesystem::path(app.DataFolder()) / kLastReplayFile).parent_path().string());
#ifndef __EMSCRIPTEN__
    // The page keeps no replays: their data hash takes SHA-256 from a library it does not have.
    if (!replayFiles_.empty())
        recorder_ = std::make_unique<ReplayRecorder>(
            app, db_, AuthoredDataHash(AssetsFolder(settings.assetsDir)),
            [this](const Replay& replay, bool finished) { OnRaceRecorded(replay, finished); });
#endif
    engine::Log::Info("play: seed " + std::to_string(seed));
    app.LoadSceneNow(scene);
    // Enters the start scene in the journal, so that its race numbers and cars are set before the
    // first frame runs.
    journal_->AfterFrame();
}

// Members are destroyed in reverse order of declaration, so recorder_ would otherwise outlive
// replayFiles_, recordFile_ and lastRace_, all of which OnRaceRecorded uses.
PlaySession::~PlaySession() {
    // A race still under way is kept as far as it went, while the files' names are still here.
    recorder_.reset();
    raceSelected_->RemoveListener(RaceAction::Of<&PlaySession::OnRaceSelected>(this));
    db_.Get<framework::StringEvent>("_showDialogueText")
        .RemoveListener(TextAction::Of<&PlaySession::OnText>(this));
    db_.Get<dialogue::DialogueOptionArrayEvent>("_showDialogueOptions")
        .RemoveListener(OptionsAction::Of<&PlaySession::OnOptions>(this));
}

std::string DescribeResults(const race::RaceResults& raceResults) {
    const auto& results = raceResults.results;
    // Fewer than two entries means a car is still on its way.
    if (results.size() < 2) return ", not finished";
    std::string line;
    for (const race::RaceResult& r : results)
        line.append(", ")
            .append(r.carName)
            .append(" ")
            .append(engine::FormatFixed(r.time, 2))
            .append(" s");
    // The verdict comes from the finishing order, not from comparing times: POLICE at 10.90 listed
    // before YOU at 11.07 gives ", POLICE 10.90 s, YOU 11.07 s, lost".
    return line.append(results.front().isPlayerCar ? ", won" : ", lost");
}

std::string BestReplayFile(int stage, int race) {
    // Stage 1's keep the name they had before there were stages.
    std::string file = stage == 1 ? "replays/" : "replays/stage" + std::to_string(stage) + "-";
    return file.append("race").append(std::to_string(race)).append("-best.rlr");
}

// Ending the recording comes first because it leads to OnRaceRecorded, which fills lastRace_. The
// pointer returned reaches into this session, and the next finished race overwrites what it points
// to.
const Replay* PlaySession::RaceToWatch() {
    if (recorder_ && recorder_->Recording()) recorder_->Finish();
    return lastRace_ ? &*lastRace_ : nullptr;
}

void PlaySession::OnRaceRecorded(const Replay& replay, bool finished) {
    // A race was played: a write that fails below says so itself.
    recorded_ = true;
    if (finished && keepBestReplays_) lastRace_ = replay;  // the window's, to watch again
    // A copy, so that the best-run file added below applies to this race alone.
    std::vector<std::string> files = replayFiles_;
    if (finished && keepBestReplays_) {
        // The records were offered this race's time when its results came in: a run that is
        // the record (or ties it) is kept as the race's best.
        const progress::RaceRecords::Record* record =
            app_.Service<progress::RaceRecords>().Find(replay.stage, replay.race);
        // Exact equality is meant: with a best time of 11.07 a run of 11.50 adds no file, while
        // another 11.07 replaces the kept one. The results list must still be this race's when the
        // recording arrives.
        for (const race::RaceResult& result : raceResults_->results)
            if (result.isPlayerCar && record && result.time == record->bestTime)
                files.push_back(app_.DataFolder() + "/" +
                                BestReplayFile(replay.stage, replay.race));
    }
    for (const std::string& file : files) {
        // A race given up goes to the record file alone, so the last finished replay stays on
        // disk.
        if (!finished && file != recordFile_) continue;
        std::string error;
        if (WriteReplayFile(file, replay, &error)) {
            // The last successful write wins, so after a record run this names the best-run file,
            // which is appended last. A failed write is logged and the remaining files are still
            // tried.
            lastReplay_ = file;
            engine::Log::Info("replay of " + RaceName(replay.stage, replay.race) + " written to " +
                              Quoted(file));
        } else {
            engine::Log::Error("cannot keep the race's replay: " + error);
        }
    }
}

// Asked when a scene is left. A gameplay scene uses the numbers saved on entry, the menu speaks
// only if a race was chosen during that visit, and other scenes apart from the workshop yield an
// empty text.
std::string PlaySession::Describe(const std::string& scene) const {
    if (StagesOf(db_).FindByScene(scene))
        return DescribeRace(*raceResults_, stageEntered_, raceEntered_);
    if (scene == kWorkshopScene) return DescribeWorkshop(db_);
    if (scene == kMenuScene && raceChosen_ > 0) {
        // Without a current stage the name falls back to stage 1.
        const progress::StageSettings* stage = app_.Service<progress::CurrentStage>().Get();
        return RaceName(stage ? stage->stage_id : 1, raceChosen_) + " chosen";
    }
    return {};
}

void PlaySession::BeforeFrame() {
    player_->BeforeFrame();
}

void PlaySession::AfterFrame() {
    // The journal goes first: on a scene change its callback replaces the car pointers, which
    // would otherwise still point into the scene just left when the trace samples them.
    journal_->AfterFrame();
    if (!trace_) return;
    // A scene without one of the cars gets a default CarSample in its place, so each frame still
    // reaches the trace.
    trace_->EndFrame(app_.GetTime().FrameCount(), app_.GetTime().TimeSinceStart(),
                     playerCar_ ? PlayerSample(*playerCar_) : CarSample{},
                     opponentCar_ ? OpponentSample(*opponentCar_) : CarSample{});
}

void PlaySession::Finish(std::ostream& out) {
    // Ending the recorder first lets a race still being recorded set recorded_ before the warning
    // below tests it.
    if (recorder_) recorder_->Finish();
    if (!recordFile_.empty() && !recorded_)
        engine::Log::Warning("--record: no race was played, so " + Quoted(recordFile_) +
                             " was not written");
    // The last scene's line is written only when its entry is closed, so this precedes reading
    // Lines().
    journal_->Finish();
    for (const std::string& line : journal_->Lines()) out << line << "\n";
    // With no UserPreferences object in the app, a temporary one supplies the default file name,
    // and the save counts as written if that file exists.
    const auto* prefs = app_.FindObjectOfType<progress::UserPreferences>(true);
    const std::string save =
        prefs ? prefs->SavePath()
              : app_.DataFolder() + progress::UserPreferences().userPreferencesFile;
    // A file left from an earlier run does not make a failed save a written one.
    const bool written = prefs ? prefs->LastSaveWritten() : std::filesystem::exists(save);
    out << "save file: " << save << (written ? "" : " (not written)") << "\n";
}

// A run shown on no screen still tells what the dialogue says, as its box would show it.
void PlaySession::OnText(const std::string& text) {
    const auto* box = app_.FindObjectOfType<dialogue::UIDialogue>();
    // Without a dialogue box the text is logged as it came, with nothing filled in.
    line_.assign("dialogue: ").append(box ? box->FilledIn(text) : text);
    engine::Log::Info(line_);
}

void PlaySession::OnOptions(const std::vector<const dialogue::DialogueOption*>& options) {
    const auto* box = app_.FindObjectOfType<dialogue::UIDialogue>();
    // Answers are numbered from 0, as in "dialogue answers: 0) Yes 1) No".
    line_.assign("dialogue answers:");
    for (size_t i = 0; i < options.size(); ++i)
        line_.append(" ")
            .append(std::to_string(i))
            .append(") ")
            .append(box ? box->FilledIn(options[i]->Text()) : options[i]->Text());
    engine::Log::Info(line_);
}

}  // namespace game
