#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/ui/event_system.h"
#include "game/command_line.h"
#include "game/replay/replay.h"
#include "game/replay/replay_player.h"

namespace engine {
class SdlDriver;
}

namespace game {

/// "redline replay FILE": the race in the window in real time (at --speed), or with --verify
/// (or --headless) re-run at full speed and checked frame by frame. Prints one line; returns 0,
/// 1 for a bad or mismatched file or a replay that parts from its recording.
int RunReplay(const Options& options, std::ostream& out, std::ostream& err);

/// How a headless run of a replay went.
struct ReplayCheck {
    size_t frames = 0;           // frames played
    size_t firstDifference = 0;  // 0: every frame matched
    double differenceSeconds = 0.0;
    std::string summary;  // "race 4, 1134 frames, YOU 11.07 s, POLICE 11.52 s, won"
};

/// Plays the replay headless at full speed in an app of its own, with a data folder of its own
/// that is gone afterwards, and compares every frame, or only the first frameLimit. db is the
/// game's data, loaded and not used by any other run at the time.
ReplayCheck VerifyReplay(const engine::AssetDatabase& db, const Replay& replay,
                         size_t frameLimit = SIZE_MAX);

/// Whether db has the replay's stage and the stage its race; a replay of another is refused
/// unplayed.
bool StageHasRace(const engine::AssetDatabase& db, const Replay& replay);

/// How a watched replay ended.
enum class WatchEnd { Playing, Played, Skipped, Closed };

/// A replay shown in the driver's window at speed times real time, under a "REPLAY" label, until
/// its last frame, a tap on "SKIP" (the object SkipReplayButton), Escape or the back key, or the
/// window's close. It runs in an app of its own that the driver hosts meanwhile (whatever the
/// driver's own app was doing waits where it is) and keeps its data in memory: a replay saves
/// nothing of the player's. Its game data is its own too (db, loaded like the game's and used by
/// nothing else), since the data's variables and events carry a run's state. With sound, it
/// opens a sound device of its own. Make it between frames; while it lives it holds the driver's
/// hosting.
class ReplayWatch {
public:
    ReplayWatch(engine::SdlDriver& driver, std::unique_ptr<engine::AssetDatabase> db, Replay replay,
                double speed, bool sound);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    /// Runs frames until it ends, at most n of them.
    void RunFrames(size_t n);
    /// Runs frames until it ends.
    void Run() { RunFrames(SIZE_MAX); }
    WatchEnd End() const { return end_; }
    const ReplayPlayer& Player() const { return *player_; }
    /// The app the replay runs in, and its data.
    engine::App& GetApp() { return *app_; }
    const engine::AssetDatabase& Data() const { return *db_; }

private:
    void OnPointer(engine::EventSystem::InputKind kind, float x, float y);
    bool OnSkip(float x, float y) const;

    engine::SdlDriver& driver_;
    std::unique_ptr<engine::AssetDatabase> db_;  // outlives the app, whose scenes point into it
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<ReplayPlayer> player_;
    WatchEnd end_ = WatchEnd::Playing;
    bool pressedSkip_ = false;
};

}  // namespace game
