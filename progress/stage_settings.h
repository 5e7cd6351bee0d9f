#pragma once

#include <cstdint>
#include <string>

#include "engine/core/app_service.h"
#include "engine/core/asset.h"

namespace engine {
class App;
class JsonReader;
}  // namespace engine

namespace progress {

/// A stage as authored: its number, what its card says, the gameplay scene its races load and
/// how many races it has. Races are numbered 1 to raceCount and unlock in that order, as the
/// progress does. The defaults are the game's one stage, for a progress made without data.
class StageSettings : public engine::Asset {
public:
    /// Enough for any grid a phone can show; keeps a typo from building a million tiles.
    static constexpr std::int32_t kMaxRaces = 60;

    std::int32_t stage_id = 1;
    std::string title = "VORDEL";
    std::string gameplayScene = "MAIN_Scene_VORDEL";
    std::int32_t raceCount = 6;
};

/// Reads {"stage_id": 1, "title": "...", "gameplayScene": "...", "raceCount": 6}; throws
/// engine::AssetError naming the member at fault.
void ReadStageSettings(const engine::JsonReader& json, StageSettings& out);

/// The stage an app's progress covers: the authored one once the game has set it, the built-in
/// default before.
class CurrentStage : public engine::AppService {
public:
    explicit CurrentStage(engine::App&) {}

    const StageSettings& Get() const { return stage_ ? *stage_ : builtIn_; }
    /// The stage must outlive the app's scenes (the asset database does).
    void Set(const StageSettings& stage) { stage_ = &stage; }

private:
    StageSettings builtIn_;
    const StageSettings* stage_ = nullptr;
};

}  // namespace progress
