#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/app.h"
#include "engine/ui/event_system.h"
#include "game/replay/race_state_hash.h"
#include "game/replay/replay.h"
#include "progress/stage_list.h"

namespace framework {
class BoolVariable;
class IntVariable;
}  // namespace framework

namespace engine {
class UiSystem;
}

namespace game {

/// Records every race an app plays, whoever drives it (a finger in the window, the keyboard, an
/// --input script, the sim's driver): they all reach the race through the app's pointer dispatch,
/// so the recorder hears each input there, in the frame that dispatches it, and places it by the
/// element it lands on. A race's recording begins when its scene is built (the seed, the draws
/// taken, the race, the clocks) and ends 1.5 game seconds after both cars are through (the
/// results have faded in), when another scene is built, at Finish, or after kMaxFrames; then it
/// is handed to the done callback, with whether both cars got through.
///
/// Room for kReservedFrames frames and kReservedInputs inputs is taken when a race begins, so a
/// race shorter than that records without touching the heap.
class ReplayRecorder : private engine::EventSystem::Observer {
public:
    static constexpr double kRunOn = 1.5;
    static constexpr size_t kReservedFrames = 8192;
    static constexpr size_t kReservedInputs = 2048;
    static constexpr size_t kMaxFrames = Replay::kMaxFrames;

    using Done = std::function<void(const Replay&, bool finished)>;

    /// Hears the app from now on; dataHash is AuthoredDataHash of the data db was loaded from.
    /// Make it after the game's scenes are registered. db must outlive it.
    ReplayRecorder(engine::App& app, const engine::AssetDatabase& db,
                   const Replay::DataHash& dataHash, Done done);
    /// Finishes a race in progress (its replay goes to the done callback).
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Ends the race being recorded, if any, and hands it over.
    void Finish();
    bool Recording() const { return recording_; }

private:
    void OnSceneBuilt(engine::Scene& scene);
    void Begin(engine::Scene& scene, int32_t stage);
    void EndFrame();
    void OnInput(engine::EventSystem::InputKind kind, engine::Vector2 position) override;
    uint32_t TargetIndex(std::string_view name);

    engine::App& app_;
    engine::EventSystem& events_;
    engine::UiSystem& ui_;
    const progress::StageList& stages_;  // a race is recorded in any stage's gameplay scene
    const framework::IntVariable& currentRaceId_;
    const framework::BoolVariable& isRaceFinished_;
    Replay::DataHash dataHash_;
    Done done_;
    std::shared_ptr<ReplayRecorder*> self_;  // what the app's scene hook reaches us by
    engine::App::HookId drawHook_ = 0;

    bool recording_ = false;
    Replay replay_;
    std::unique_ptr<RaceStateHash> hash_;
    int64_t startFrame_ = 0;
    double startTime_ = 0.0;
    double finishedAt_ = -1.0;
    // The element names touched, end to end, with where each ends: strings made only at Finish.
    std::string names_;
    std::vector<size_t> nameEnds_;
};

}  // namespace game
