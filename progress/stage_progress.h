#pragma once

#include <cstdint>
#include <map>

#include "engine/core/app_service.h"
#include "progress/game_progress.h"

namespace engine {
class App;
}  // namespace engine

namespace progress {

/// The progress of each stage. Stage 1's is the save's (UserPreferences), which the save file
/// keeps; a later stage's is kept in memory for the run, made on first use with its races (the
/// first unlocked) and changed by the same rules (GameProgress::OnLevelCompleted).
class StageProgress : public engine::AppService {
public:
    /// The stage whose progress the save file keeps.
    static constexpr std::int32_t kSavedStage = 1;

    explicit StageProgress(engine::App& app) : app_(app) {}

    /// nullptr for a stage the app does not know (CurrentStage), and for stage 1 once the save
    /// singleton is gone; stage 1's asks the singleton, which may make it.
    GameProgress* Of(std::int32_t stageId);
    /// Stage 1 always; a later stage once every race of the stage before it is completed.
    bool IsOpen(std::int32_t stageId);
    /// The later stages start over, as if never played; the save is its owner's to reset.
    void ResetLaterStages() { later_.clear(); }

private:
    engine::App& app_;
    std::map<std::int32_t, GameProgress> later_;
};

}  // namespace progress
