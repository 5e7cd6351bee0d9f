#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"
#include "engine/core/log_file.h"
#include "framework/int_event.h"
#include "framework/int_variable.h"
#include "game/play/input_player.h"
#include "game/play/play_settings.h"
#include "game/play/scene_journal.h"
#include "game/replay/replay_recorder.h"
#include "game/sim/race_trace.h"
#include "race/race_results.h"

namespace dialogue {
class DialogueOption;
}

namespace game {

/// One run of the whole app, whichever driver runs its frames: the game's scenes on the app, the
/// start scene loaded, an input script played through pointer dispatch, a trace and a journal of
/// the scenes entered, and what the dialogue shows echoed to the log.
class PlaySession {
public:
    /// Sets the app up from the settings and loads the start scene. The game's data must outlive
    /// the app, whose scenes keep pointers into it. Throws std::invalid_argument for an unknown
    /// scene. Each race played is recorded to the settings' record file and, with
    /// keepLastReplay (the window), each race finished to kLastReplayFile in the data folder (a
    /// race given up half-way keeps the one before), and a race run in its record time also to
    /// BestReplayFile(stage, race).
    PlaySession(engine::App& app, const engine::AssetDatabase& db, const PlaySettings& settings,
                std::vector<InputAction> input, bool keepLastReplay = false);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Call before each frame: records the input due.
    void BeforeFrame();
    /// Call after each frame: notes scene changes and writes the trace.
    void AfterFrame();
    /// Game seconds after which the run ends.
    double ExitAfter() const { return exitAfter_; }
    /// Where the last race's replay went, or empty when none was written.
    const std::string& LastReplay() const { return lastReplay_; }
    /// With keepLastReplay, the last race both cars got through, to watch again: a recording
    /// still going on (its results are in) ends first. nullptr otherwise, or before a finish.
    const Replay* RaceToWatch();
    /// Closes the journal and prints one line per scene entered and the save file's path.
    void Finish(std::ostream& out);

    void OnText(const std::string& text);
    void OnOptions(const std::vector<const dialogue::DialogueOption*>& options);
    void OnRaceSelected(int32_t race) { raceChosen_ = race; }

private:
    std::string Describe(const std::string& scene) const;
    void OnRaceRecorded(const Replay& replay, bool finished);

    engine::App& app_;
    const engine::AssetDatabase& db_;
    framework::IntEvent* raceSelected_ = nullptr;
    const framework::IntVariable* currentRaceId_ = nullptr;
    const race::RaceResults* raceResults_ = nullptr;
    std::unique_ptr<RaceTrace> trace_;
    std::unique_ptr<SceneJournal> journal_;
    std::unique_ptr<InputPlayer> player_;
    // After the trace: it goes first, and passes the raises it hears on to the trace.
    std::unique_ptr<ReplayRecorder> recorder_;
    std::vector<std::string> replayFiles_;
    std::string recordFile_;  // --record's
    bool recorded_ = false;
    bool keepBestReplays_ = false;
    std::string lastReplay_;
    std::optional<Replay> lastRace_;
    double exitAfter_ = 0.0;
    int raceChosen_ = 0;
    int raceEntered_ = 0;   // the race of the gameplay scene, as asked for when it was entered
    int stageEntered_ = 1;  // and its stage
    // The cars of the active scene, for the trace.
    const engine::SceneObject* playerCar_ = nullptr;
    const engine::SceneObject* opponentCar_ = nullptr;
    std::string line_;
};

/// Loads the game's data from the settings' assets folder; throws what LoadGameAssets throws.
void LoadPlayAssets(const PlaySettings& settings, engine::AssetDatabase& db);

/// Reads the input file named by the settings; prints a line to err and returns false when it is
/// broken.
bool ReadInput(const PlaySettings& settings, std::vector<InputAction>& input, std::ostream& err);

/// Where the window keeps its last race's replay, in the data folder.
inline constexpr const char* kLastReplayFile = "replays/last.rlr";

/// ", YOU 11.07 s, POLICE 11.87 s, won" from a race's finishing list; ", not finished" before
/// both cars are through.
std::string DescribeResults(const race::RaceResults& results);

/// Where the window keeps the run of a race's record time, in the data folder, beside
/// records.json: "replays/race3-best.rlr" for stage 1, "replays/stage2-race3-best.rlr" for a
/// later stage.
std::string BestReplayFile(int stage, int race);

/// The file name of the game's log in the data folder.
inline constexpr const char* kDataLogFile = "redline.log";

/// Opens redline.log in the app's data folder, making the folder when it is missing, and writes
/// the backlog's lines into it first. When the file cannot be had it logs one warning and returns
/// none: the game runs on without it.
std::unique_ptr<engine::LogFile> OpenDataLog(const engine::App& app,
                                             const engine::LogBacklog& backlog);

}  // namespace game
