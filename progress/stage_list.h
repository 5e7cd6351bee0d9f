#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "progress/stage_settings.h"

namespace engine {
class JsonReader;
}  // namespace engine

namespace progress {

/// The game's stages in play order, numbered 1, 2, ..., and the locked card that ends the stage
/// strip, saying what comes next.
class StageList : public engine::Asset {
public:
    std::vector<StageSettings> stages;
    std::string nextTitle;
    std::string nextInfo;

    /// The stage of this number, or nullptr.
    const StageSettings* Find(std::int32_t stageId) const;
    /// The stage whose gameplay scene this is, or nullptr.
    const StageSettings* FindByScene(const std::string& gameplayScene) const;
};

/// Reads {"stages": [{...}, ...], "next": {"title": "...", "info": "..."}} (ReadStageSettings for
/// each stage); throws engine::AssetError naming the member at fault: no stage, a stage_id out of
/// order (the k-th stage is stage k) or a gameplay scene another stage has already.
void ReadStageList(const engine::JsonReader& json, StageList& out);

}  // namespace progress
