/*
 * Checks a chosen stage and race against the loaded stages and words the complaint, with an empty
 * string meaning the choice is usable.
 */
#include "tools/sim/stage_race_fault.h"

namespace game {

std::string StageRaceFault(std::string_view option, int race,
                           const progress::StageSettings& stage) {
    // Both ends count: with raceCount 6, races 1 and 6 pass while 0 and 7 fail.
    if (race >= 1 && race <= stage.raceCount) return {};
    return std::string(option)
        .append(": ")
        .append(std::to_string(race))
        .append(" is not a race of the stage (the stage has races 1 to ")
        .append(std::to_string(stage.raceCount))
        .append(")");
}

std::string StageFault(int stage, const progress::StageList& stages) {
    if (stages.Find(stage)) return {};
    return "--stage: " + std::to_string(stage) +
           " is not a stage of the game (it has stages 1 to " +
           std::to_string(stages.stages.size()) + ")";
}

}  // namespace game
