/*
 * Checks a stage number against the list before storing it, so that Get resolves the last accepted
 * choice.
 */
#include "progress/current_stage.h"

namespace progress {

const StageSettings* CurrentStage::Find(std::int32_t stageId) const {
    return list_ ? list_->Find(stageId) : nullptr;
}

const StageSettings* CurrentStage::Get() const {
    return Find(chosen_);
}

bool CurrentStage::Choose(std::int32_t stageId) {
    if (!Find(stageId)) return false;
    chosen_ = stageId;
    return true;
}

}  // namespace progress
