#pragma once

#include <string>

#include "career/upgrade_levels.h"

namespace game {

/// The levels as the --upgrades option takes them: "engine=2,gearbox=1,launch=0".
std::string UpgradeListText(const career::UpgradeLevels& levels);

}  // namespace game
