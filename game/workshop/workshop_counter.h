#pragma once

#include <span>
#include <string>
#include <string_view>

#include "career/economy_settings.h"
#include "career/upgrade.h"
#include "engine/core/component.h"
#include "framework/bool_variable.h"
#include "game/workshop/job_list.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

/// The workshop's counter: shows what the player has (cash, each upgrade's level), sells the
/// upgrades at the economy's prices and puts the jobs on offer as the career has them. The
/// mechanic's dialogue reads its numbers through FillIn and branches on the two variables a sale
/// sets.
class WorkshopCounter final : public engine::Component {
public:
    career::EconomySettings* economy = nullptr;
    JobList* jobs = nullptr;
    /// Whether the last sale went through.
    framework::BoolVariable* _upgradeBought = nullptr;
    /// Whether the part of the last sale is at its top level, after it.
    framework::BoolVariable* _upgradeAtTop = nullptr;
    /// "CASH $1,200".
    engine::Text* cashText = nullptr;
    /// "ENGINE 1/3   GEARBOX 0/3   LAUNCH 0/3".
    engine::Text* levelsText = nullptr;

    /// Buys the upgrade's next level (career::Career::BuyUpgrade) and says how it went in the two
    /// variables; the upgrade is the one "part" names from then on.
    void Buy(career::Upgrade upgrade);

    /// Appends the value of a name a dialogue line may hold and returns true; false for another
    /// name. "cash"; "engineLevel", "engineNext" (the next level's price, or "top level"), and
    /// the same for "gearbox" and "launch"; and of the part last sold or refused: "part" (its
    /// name), "partLevel" and "partNext"; a job's quest name ("job_clean_launches") for what it
    /// pays. Cash reads "$1,200".
    bool FillIn(std::string_view name, std::string& out);

    std::span<const engine::AssetField> AssetFields() const override;

protected:
    void Awake() override;

private:
    void Show();
    void AppendNext(career::Upgrade upgrade, std::string& out);

    career::Upgrade part_ = career::Upgrade::Engine;
};

/// Appends cash as the workshop shows it: "$1,200", "-$40".
void AppendCash(std::string& out, std::int64_t cash);

}  // namespace game
