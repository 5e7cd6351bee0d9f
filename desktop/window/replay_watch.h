#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/ui/event_system.h"
#include "game/replay/replay.h"
#include "game/replay/replay_player.h"

namespace engine {
class SdlDriver;
}

namespace game {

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
