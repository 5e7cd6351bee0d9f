/*
 * Sells upgrades and supplies the workshop's numbers, both to its two labels and to dialogue
 * lines. Awake sets the jobs' offer variables and fills the labels; Buy records the part, tries
 * the sale, sets the two result variables and refreshes the labels. FillIn reads the career afresh
 * on each call, but its "part" names depend on part_, which the last Buy set.
 */
#include "game/workshop/workshop_counter.h"

#include <optional>

#include "career/career.h"
#include "engine/core/app.h"
#include "engine/ui/text.h"
#include "game/workshop/job_board.h"

namespace game {
namespace {

constexpr const char* kTopLevel = "top level";

// "ENGINE", as the levels line shows it.
std::string Upper(std::string_view name) {
    std::string out(name);
    // The offset is 32 for a to z and 0 for other characters, so 'e' (101) becomes 'E' (69)
    // whatever the locale.
    for (char& c : out) c = static_cast<char>(c - ('a' <= c && c <= 'z' ? 'a' - 'A' : 0));
    return out;
}

}  // namespace

void AppendCash(std::string& out, std::int64_t cash) {
    if (cash < 0) out.push_back('-');
    out.push_back('$');
    // Negated as unsigned, so that the most negative value has a magnitude too.
    const std::string digits = std::to_string(cash < 0 ? 0 - static_cast<std::uint64_t>(cash)
                                                       : static_cast<std::uint64_t>(cash));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1200" gets one
        // at i = 1, since 4 - 1 = 3. Without i > 0, "600" would start with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
}

void WorkshopCounter::Awake() {
    GetApp().Service<JobBoard>().ShowOffers(*jobs);
    Show();
}

void WorkshopCounter::Buy(career::Upgrade upgrade) {
    // Set before the outcome is known, so a refused part is also the one the dialogue speaks of.
    part_ = upgrade;
    auto& career = GetApp().Service<career::Career>();
    _upgradeBought->SetValue(career.BuyUpgrade(upgrade, economy->economy));
    _upgradeAtTop->SetValue(career.Upgrades().Of(upgrade) >= career::kMaxUpgradeLevel);
    Show();
}

void WorkshopCounter::AppendNext(career::Upgrade upgrade, std::string& out) {
    const std::int32_t level = GetApp().Service<career::Career>().Upgrades().Of(upgrade);
    // Has to return before the price is asked for, because level + 1 would be past the top level.
    if (level >= career::kMaxUpgradeLevel) {
        out.append(kTopLevel);
        return;
    }
    AppendCash(out, economy->economy.Price(upgrade, level + 1));
}

// Whole names are tried first, then the jobs' quests, then part prefixes, so a quest named
// "engineNext" would give its pay and not a price. Nothing is appended to out when the result is
// false.
bool WorkshopCounter::FillIn(std::string_view name, std::string& out) {
    auto& career = GetApp().Service<career::Career>();
    if (name == "cash") {
        AppendCash(out, career.Cash());
        return true;
    }
    if (name == "part") {
        out.append(career::UpgradeName(part_));
        return true;
    }
    for (const Job& job : jobs->jobs) {
        if (job.quest->engine::Asset::Name() != name) continue;
        AppendCash(out, job.pay);
        return true;
    }
    // A part's name, then what of it: "engineNext", "partLevel".
    std::optional<career::Upgrade> which;
    std::string_view what;
    if (name.starts_with("part")) {
        which = part_;
        // Drops the four letters of "part": "partLevel" leaves "Level".
        what = name.substr(4);
    }
    // The loop runs to the end, so the last upgrade whose name matches wins, also over "part".
    for (const career::Upgrade upgrade : career::kUpgrades) {
        if (!name.starts_with(career::UpgradeName(upgrade))) continue;
        which = upgrade;
        what = name.substr(career::UpgradeName(upgrade).size());
    }
    if (!which) return false;
    if (what == "Level") {
        out.append(std::to_string(career.Upgrades().Of(*which)));
        return true;
    }
    // A bare part name such as "engine" leaves what empty and is refused here.
    if (what != "Next") return false;
    AppendNext(*which, out);
    return true;
}

// Awake calls this, so cashText and levelsText must be set by then; they are not among
// AssetFields.
void WorkshopCounter::Show() {
    auto& career = GetApp().Service<career::Career>();
    std::string cash = "CASH ";
    AppendCash(cash, career.Cash());
    cashText->SetText(cash);
    std::string levels;
    for (const career::Upgrade upgrade : career::kUpgrades) {
        if (!levels.empty()) levels.append("   ");
        levels.append(Upper(career::UpgradeName(upgrade)))
            .append(" ")
            .append(std::to_string(career.Upgrades().Of(upgrade)))
            .append("/")
            .append(std::to_string(career::kMaxUpgradeLevel));
    }
    levelsText->SetText(levels);
}

std::span<const engine::AssetField> WorkshopCounter::AssetFields() const {
    // Static, because the returned span only points at the array and must outlive the call.
    static const engine::AssetField fields[] = {
        engine::Required<&WorkshopCounter::economy>("economy"),
        engine::Required<&WorkshopCounter::jobs>("jobs"),
        engine::Required<&WorkshopCounter::_upgradeBought>("_upgradeBought"),
        engine::Required<&WorkshopCounter::_upgradeAtTop>("_upgradeAtTop"),
    };
    return fields;
}

}  // namespace game
