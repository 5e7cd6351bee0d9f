/*
 * Turns the authored JSON into a StageList and looks stages up by number or by scene. Entries are
 * taken one at a time: ReadStageSettings parses each, then it is checked against its position and
 * the stages accepted so far. Both lookups scan the vector and return pointers into it, which hold
 * only until stages is changed.
 */
#include "progress/stage_list.h"

#include "engine/assets/json_reader.h"

namespace progress {

const StageSettings* StageList::Find(std::int32_t stageId) const {
    for (const StageSettings& stage : stages)
        if (stage.stage_id == stageId) return &stage;
    return nullptr;
}

const StageSettings* StageList::FindByScene(const std::string& gameplayScene) const {
    for (const StageSettings& stage : stages)
        if (stage.gameplayScene == gameplayScene) return &stage;
    return nullptr;
}

void ReadStageList(const engine::JsonReader& json, StageList& out) {
    json.ExpectOnly({"stages", "next"});
    const engine::JsonReader stages = json.Member("stages");
    if (stages.Size() == 0) stages.Fail("the game needs a stage");
    out.stages.clear();
    for (size_t i = 0; i < stages.Size(); ++i) {
        const engine::JsonReader entry = stages.At(i);
        StageSettings stage;
        ReadStageSettings(entry, stage);
        // The strip shows them in this order and each opens once the one before is done.
        if (stage.stage_id != static_cast<std::int32_t>(i + 1))
            entry.Member("stage_id")
                .Fail("stage " + std::to_string(i + 1) +
                      " comes here: stages are numbered 1, 2, ... in order");
        // Runs before the push, so a stage is not compared with itself. Unique scenes mean
        // FindByScene has at most one match.
        if (out.FindByScene(stage.gameplayScene))
            entry.Member("gameplayScene")
                .Fail("another stage plays in " + engine::Quoted(stage.gameplayScene) + " already");
        out.stages.push_back(std::move(stage));
    }
    const engine::JsonReader next = json.Member("next");
    next.ExpectOnly({"title", "info"});
    out.nextTitle = next.Member("title").String();
    out.nextInfo = next.Member("info").String();
}

}  // namespace progress
