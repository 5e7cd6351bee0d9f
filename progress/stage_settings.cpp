/*
 * Fills one StageSettings from its JSON object, checking each value as it is read. Rules that span
 * several stages, such as numbering order, are left to ReadStageList.
 */
#include "progress/stage_settings.h"

#include "engine/assets/json_reader.h"

namespace progress {

void ReadStageSettings(const engine::JsonReader& json, StageSettings& out) {
    json.ExpectOnly({"stage_id", "title", "gameplayScene", "raceCount", "aiSetups", "scenery"});
    out.stage_id = json.Member("stage_id").Int();
    if (out.stage_id < 1) json.Member("stage_id").Fail("a stage is counted from 1");
    out.title = json.Member("title").String();
    out.gameplayScene = json.Member("gameplayScene").String();
    if (out.gameplayScene.empty()) json.Member("gameplayScene").Fail("the scene name is empty");
    const engine::JsonReader count = json.Member("raceCount");
    out.raceCount = count.Int();
    // Both ends are allowed: 1 and 60 pass, 0 and 61 fail.
    if (out.raceCount < 1 || out.raceCount > StageSettings::kMaxRaces)
        count.Fail("a stage has 1 to " + std::to_string(StageSettings::kMaxRaces) + " races");
    // Unlike the scene name, these two are not checked for being empty here.
    out.aiSetups = json.Member("aiSetups").String();
    out.scenery = json.Member("scenery").String();
}

}  // namespace progress
