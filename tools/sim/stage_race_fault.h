#pragma once

#include <string>
#include <string_view>

#include "progress/stage_list.h"

namespace game {

/// An option's race checked against the loaded stage: "--race: 7 is not a race of the stage (the
/// stage has races 1 to 6)", or empty when the stage has it.
std::string StageRaceFault(std::string_view option, int race, const progress::StageSettings& stage);

/// The --stage option checked against the loaded stages: "--stage: 3 is not a stage of the game
/// (it has stages 1 to 2)", or empty when there is such a stage.
std::string StageFault(int stage, const progress::StageList& stages);

}  // namespace game
