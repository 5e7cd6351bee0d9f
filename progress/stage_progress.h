#pragma once

#include <cstdint>
#include <map>

#include "engine/core/app_service.h"
#include "progress/game_progress.h"

namespace engine {
class App;
}  // namespace engine

namespace progress {

class LaterStageStore;

/// The progress of each stage. Stage 1's is the save's (UserPreferences), which the save file
/// keeps; a later stage's is made on first use with its races (the first unlocked) and changed by
/// the same rules (GameProgress::OnLevelCompleted). Given a store, a later stage's progress is
/// read from it and every win is written through to it; without one it lasts the run.
class StageProgress : public engine::AppService {
public:
    /// The stage whose progress the save file keeps.
    static constexpr std::int32_t kSavedStage = 1;

    explicit StageProgress(engine::App& app) : app_(app) {}

    /// The store must outlive every use of the progress (a service of the same app does);
    /// nullptr: none.
    void KeepLaterStagesIn(LaterStageStore* store);
    /// nullptr for a stage the app does not know (CurrentStage), and for stage 1 once the save
    /// singleton is gone; stage 1's asks the singleton, which may make it.
    GameProgress* Of(std::int32_t stageId);
    /// Records a win of the race: completed, and the next race unlocked. Stage 1's is saved when
    /// it changed the progress (a race won again leaves the save file as it was, byte for byte);
    /// a later stage's goes to the store. False when the stage has no progress (Of).
    bool WinRace(std::int32_t stageId, std::int32_t raceId);
    /// Stage 1 always; a later stage once every race of the stage before it is completed.
    bool IsOpen(std::int32_t stageId);
    /// Every race of the stage is completed; false for a stage without progress.
    bool IsCompleted(std::int32_t stageId);
    /// The later stages start over, as if never played, in the store too; the save is its
    /// owner's to reset.
    void ResetLaterStages();

private:
    engine::App& app_;
    LaterStageStore* store_ = nullptr;
    std::map<std::int32_t, GameProgress> later_;
};

}  // namespace progress
