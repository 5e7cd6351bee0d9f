#pragma once

#include <nlohmann/json.hpp>

#include "tests/game/assets_copy.h"

namespace game::testing {

inline constexpr const char* kStageTwoScene = "MAIN_Scene_HARBOUR";

/// Stage 2 made over: two races in stage 1's look, driven by a list of its own that reuses stage
/// 1's drivers and drivetrains: its race 1 is raced as stage 1's race 2 is.
inline void AddSecondStage(const AssetsCopy& copy) {
    using nlohmann::json;
    copy.Edit("stages.json", [](json& doc) {
        doc["stages"][1] = json({{"stage_id", 2},
                                 {"title", "HARBOUR"},
                                 {"gameplayScene", kStageTwoScene},
                                 {"raceCount", 2},
                                 {"aiSetups", "setups_stage2"},
                                 {"scenery", "vordel"}});
    });
    copy.Write("ai/setups_stage2.json", {{"aiSetups",
                                          {{{"raceId", 1},
                                            {"aiSettings", "driver_race2"},
                                            {"drivertrainSettings", "opponent_race2"},
                                            {"name", "MARLOW"},
                                            {"look", "sports"}},
                                           {{"raceId", 2},
                                            {"aiSettings", "driver_race5"},
                                            {"drivertrainSettings", "opponent_race5"},
                                            {"name", "VESNA"},
                                            {"look", "sports"}}}}});
}

}  // namespace game::testing
