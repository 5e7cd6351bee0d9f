/*
 * Reads a comma-separated list of NAME=LEVEL items in one pass, stopping at the first fault, and
 * hands over the levels only if the whole list is good.
 */
#include "desktop/commands/upgrade_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "career/upgrade.h"
#include "desktop/commands/option_checks.h"
#include "engine/assets/json_reader.h"

namespace game {

using engine::Quoted;

std::string ReadUpgradeList(const std::string& text, career::UpgradeLevels& out) {
    const std::string fault = "--upgrades: ";
    career::UpgradeLevels levels;
    std::array<bool, career::kUpgrades.size()> named{};
    size_t at = 0;
    // The <= lets a trailing comma be noticed: in "engine=2," the comma is at 8, so at becomes 9,
    // equal to the size, and the empty last item is refused. Without that comma at passes the size
    // and the loop ends.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view item(text.data() + at, comma - at);
        at = comma + 1;
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            return fault + Quoted(item) + " is not NAME=LEVEL, as in engine=2,gearbox=1";
        const std::string_view name = item.substr(0, equals);
        const auto known = std::find_if(career::kUpgrades.begin(), career::kUpgrades.end(),
                                        [&](career::Upgrade u) { return UpgradeName(u) == name; });
        if (known == career::kUpgrades.end())
            return fault + Quoted(name) + " is not an upgrade; use engine, gearbox or launch";
        // The position in kUpgrades is also the slot in named, which catches a repeated name.
        const auto index = static_cast<size_t>(known - career::kUpgrades.begin());
        if (named[index]) return fault + std::string(name) + " is named twice";
        named[index] = true;
        int level = 0;
        if (!ParseWhole(item.substr(equals + 1), level) || level < 0 ||
            level > career::kMaxUpgradeLevel)
            return fault + Quoted(item.substr(equals + 1)) + " is not a level of " +
                   std::string(name) + " (a whole number from 0 to " +
                   std::to_string(career::kMaxUpgradeLevel) + ")";
        levels.Of(*known) = level;
    }
    // Written last, so a fault anywhere in the list leaves the caller's levels as they were.
    out = levels;
    return {};
}

}  // namespace game
