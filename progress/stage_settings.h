#pragma once

#include <cstdint>
#include <string>

namespace engine {
class JsonReader;
}  // namespace engine

namespace progress {

/// A stage as authored: its number, what its card says, the gameplay scene its races load, how
/// many races it has, the list of opponent setups they take (a ListOfAISetups by name) and its
/// scenery's look (by name). Races are numbered 1 to raceCount and unlock in that order, as the
/// progress does.
struct StageSettings {
    /// Enough for any grid a phone can show; keeps a typo from building a million tiles.
    static constexpr std::int32_t kMaxRaces = 60;

    std::int32_t stage_id = 0;
    std::string title;
    std::string gameplayScene;
    std::int32_t raceCount = 0;
    std::string aiSetups;
    std::string scenery;
};

/// Reads {"stage_id": 1, "title": "...", "gameplayScene": "...", "raceCount": 6, "aiSetups":
/// "...", "scenery": "..."}; throws engine::AssetError naming the member at fault. Whether the
/// names name a list and a look is checked where both are known (game::LoadGameAssets).
void ReadStageSettings(const engine::JsonReader& json, StageSettings& out);

}  // namespace progress
