#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"
#include "game/replay/race_state_hash.h"
#include "game/replay/replay.h"

namespace engine {
class EventSystem;
class UiSystem;
}  // namespace engine

namespace game {

/// Plays a recorded race again in an app, whichever driver runs its frames: Begin puts the app
/// where the recording began and builds the race's scene; then, for each frame, BeforeFrame
/// hands the recorded inputs due to the pointer dispatch and the frame is run for
/// NextFrameTime() seconds; after each frame the race's state is checked against the recording.
///
/// The app must be a fresh one with the game's scenes registered on db and no scene loaded: the
/// recording's clocks and generator replace the app's own. Nothing here saves or records: run it
/// with a data folder of its own (a replay of a win completes the race there).
class ReplayPlayer {
public:
    ReplayPlayer(engine::App& app, const engine::AssetDatabase& db, Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void Begin();
    /// Every recorded frame has been played.
    bool Done() const { return played_ >= replay_.Frames(); }
    /// The unscaled time of the frame to run next.
    float NextFrameTime() const;
    /// Call before each frame: records the inputs of the coming frame.
    void BeforeFrame();

    const Replay& Recording() const { return replay_; }
    size_t FramesPlayed() const { return played_; }
    /// The first frame (from 1) whose state differs from the recording's; 0 while none has.
    size_t FirstDifference() const { return firstDifference_; }
    /// Game seconds from the scene's start to the end of that frame.
    double DifferenceSeconds() const { return differenceSeconds_; }
    /// Game seconds from the scene's start to the end of the last frame played.
    double SecondsPlayed() const;

private:
    void EndFrame();

    engine::App& app_;
    const engine::AssetDatabase& db_;
    engine::EventSystem& events_;
    engine::UiSystem& ui_;
    Replay replay_;
    std::shared_ptr<ReplayPlayer*> self_;  // what the app's scene hook reaches us by
    engine::App::HookId drawHook_ = 0;
    std::unique_ptr<RaceStateHash> hash_;
    size_t played_ = 0;
    size_t nextInput_ = 0;
    size_t firstDifference_ = 0;
    double differenceSeconds_ = 0.0;
    double startTime_ = 0.0;
    bool building_ = false;
};

}  // namespace game
