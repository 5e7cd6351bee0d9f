/*
 * Joins name=level pairs in kUpgrades order, levels of 0 included, putting a comma before each
 * pair but the first.
 */
#include "tools/sim/upgrade_list_text.h"

#include "career/upgrade.h"

namespace game {

std::string UpgradeListText(const career::UpgradeLevels& levels) {
    std::string text;
    for (const career::Upgrade upgrade : career::kUpgrades) {
        if (!text.empty()) text.append(",");
        text.append(career::UpgradeName(upgrade))
            .append("=")
            .append(std::to_string(levels.Of(upgrade)));
    }
    return text;
}

}  // namespace game
