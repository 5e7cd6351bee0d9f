#pragma once

#include <string>

#include "career/upgrade_levels.h"

namespace game {

/// Reads --upgrades: "engine=2,gearbox=1,launch=0", any of the three, each once, each at a level
/// from 0 to career::kMaxUpgradeLevel; those not named stay stock. Returns the fault as one line
/// naming the option ("--upgrades: \"turbo\" is not an upgrade; use engine, gearbox or launch"),
/// or empty, with the levels in out.
std::string ReadUpgradeList(const std::string& text, career::UpgradeLevels& out);

}  // namespace game
