/*
 * Keeps the fuzz targets in one static table, which callers list whole or search by exact name.
 */
#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

std::span<const FuzzTarget> FuzzTargets() {
    // Static storage keeps the returned span, and the pointers FindFuzzTarget gives into it, valid
    // for the whole run.
    static constexpr FuzzTarget kTargets[] = {
        {"stage", FuzzStage},
        {"shared_assets", FuzzSharedAssets},
        {"drivetrain", FuzzDrivetrain},
        {"ai_settings", FuzzAISettings},
        {"player_cars", FuzzPlayerCars},
        {"ai_setups", FuzzAISetups},
        {"quests", FuzzQuests},
        {"dialogue_assets", FuzzDialogueAssets},
        {"dialogue_graph", FuzzDialogueGraph},
        {"save_text", FuzzSaveText},
        {"save_file", FuzzSaveFile},
        {"des_base64", FuzzDesBase64},
        {"input_script", FuzzInputScript},
        {"drive_script", FuzzDriveScript},
        {"replay", FuzzReplayFile},
        {"replay_play", FuzzReplayPlay},
        {"records", FuzzRecordsFile},
    };
    return kTargets;
}

// Scans in table order, so the first of two equal names would win.
const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : FuzzTargets())
        if (target.name == name) return &target;
    return nullptr;
}

}  // namespace fuzz
