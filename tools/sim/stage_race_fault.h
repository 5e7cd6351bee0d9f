#pragma once

#include <string>
#include <string_view>

#include "progress/stage_settings.h"

namespace game {

/// An option's race checked against the loaded stage: "--race: 7 is not a race of the stage (the
/// stage has races 1 to 6)", or empty when the stage has it.
std::string StageRaceFault(std::string_view option, int race, const progress::StageSettings& stage);

}  // namespace game
