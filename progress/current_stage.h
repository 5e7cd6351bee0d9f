#pragma once

#include <cstdint>

#include "engine/core/app_service.h"
#include "progress/stage_list.h"

namespace engine {
class App;
}  // namespace engine

namespace progress {

/// The game's stages and the one being played: the stage chosen last (its card, or its gameplay
/// scene being built), the first before any. An app the game has not given its stages (a test's)
/// knows none.
class CurrentStage : public engine::AppService {
public:
    explicit CurrentStage(engine::App&) {}

    /// The list must outlive the app's scenes (the asset database does).
    void SetList(const StageList& list) { list_ = &list; }
    const StageList* List() const { return list_; }
    /// The stage of this number, or nullptr.
    const StageSettings* Find(std::int32_t stageId) const;
    /// The stage being played; nullptr when the app knows no stage.
    const StageSettings* Get() const;
    /// Makes this stage the one being played; false, changing nothing, for a stage not in the
    /// list.
    bool Choose(std::int32_t stageId);

private:
    const StageList* list_ = nullptr;
    std::int32_t chosen_ = 1;
};

}  // namespace progress
