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
/// that is gone afterwards, and compares every frame. db is the game's data, loaded and not
/// used by any other run at the time.
ReplayCheck VerifyReplay(const engine::AssetDatabase& db, const Replay& replay);

/// How a watched replay ended.
enum class WatchEnd { Playing, Played, Skipped, Closed };

/// A replay shown in the driver's window at speed times real time, under a "REPLAY" label, until
/// its last frame, a tap on "SKIP" (the object SkipReplayButton) or the window's close (Escape);
/// the player's pointer reaches nothing else meanwhile. The driver's app must be fresh, with
/// nothing loaded, and keep its data in a folder of its own: a replay saves nothing of the
/// player's. While it lives it holds the driver's frame source, pointer and frame calls.
class ReplayWatch {
public:
    ReplayWatch(engine::SdlDriver& driver, const engine::AssetDatabase& db, Replay replay,
                double speed);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    /// Runs frames until it ends, at most n of them.
    void RunFrames(size_t n);
    /// Runs frames until it ends.
    void Run() { RunFrames(SIZE_MAX); }
    WatchEnd End() const { return end_; }
    const ReplayPlayer& Player() const { return *player_; }

private:
    void OnPointer(engine::EventSystem::InputKind kind, float x, float y);
    bool OnSkip(float x, float y) const;

    engine::SdlDriver& driver_;
    std::unique_ptr<ReplayPlayer> player_;
    WatchEnd end_ = WatchEnd::Playing;
    bool pressedSkip_ = false;
};

}  // namespace game
