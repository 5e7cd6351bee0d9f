/*
 * Works out what winning the career's races once would earn and which cheapest upgrades reach each
 * target on the last stage, and prints both as Markdown lines. RunEconomy drives it: FirstPass
 * simulates the races in the stock car and takes a typical pay from the wins, then every target
 * walks the sets in order of price until Reaches accepts one. Both steps build their runs with
 * Setup and hand them to RunRaces, relying on seeds 1 to settings.seeds, so the same settings
 * compare like with like. The earnings summed from the first step decide whether a found set
 * counts as paid for.
 */
#include "tools/balance/first_pass.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "career/economy_settings.h"
#include "career/upgrade.h"
#include "game/game_assets.h"
#include "game/sim/driver_profile.h"
#include "tools/balance/balance_lab.h"
#include "tools/sim/race_run.h"
#include "tools/sim/upgrade_list_text.h"

namespace game {
namespace {

// The driver whose earnings pay for the upgrades: a person who reacts as people do.
constexpr const char* kFirstPassDriver = "reactor";
// Passed on as the run's maxTime, in game seconds: a car that has not finished by then counts as a
// lost seed, since a run that never finished is not a win.
constexpr double kGiveUpAfter = 60.0;

RaceRunSetup Setup(int stage, int race, uint64_t seed, const career::UpgradeLevels& upgrades,
                   const DriverProfile& profile, float dt) {
    RaceRunSetup setup;
    setup.stage = stage;
    setup.race = race;
    setup.seed = seed;
    setup.dt = dt;
    setup.maxTime = kGiveUpAfter;
    setup.upgrades = upgrades;
    setup.profile = profile;
    return setup;
}

// Queues the runs of all races as one batch, so that RunRaces can spread them over its jobs. Each
// race adds one entry to pays and a block of consecutive seeds to setups, and the results are
// matched to races by position alone: both lists must grow in the same order.
std::vector<RacePay> FirstPass(const engine::AssetDatabase& db, const BalanceSettings& settings,
                               const std::string& assetsDir) {
    const DriverProfile driver = *FixedProfile(kFirstPassDriver, FitRaceCar(db, {}));
    const auto seeds = static_cast<uint64_t>(settings.seeds);
    const std::vector<progress::StageSettings>& stages = StagesOf(db).stages;
    std::vector<RacePay> pays;
    std::vector<RaceRunSetup> setups;
    for (size_t s = 0; s < stages.size(); ++s) {
        // The very last race of the career is left out, as it is the one the earnings are meant to
        // prepare for: two stages of 6 races give 6 and 5.
        const int races = stages[s].raceCount - (s + 1 == stages.size() ? 1 : 0);
        for (int race = 1; race <= races; ++race) {
            pays.push_back({stages[s].stage_id, race, 0, std::nullopt});
            for (uint64_t seed = 1; seed <= seeds; ++seed)
                setups.push_back(Setup(stages[s].stage_id, race, seed, {}, driver, settings.dt));
        }
    }
    const std::vector<RaceRunResult> runs = RunRaces(setups, assetsDir, settings.jobs);
    for (size_t p = 0; p < pays.size(); ++p) {
        std::vector<std::int64_t> won;
        // Race p owns the runs from p * seeds up to the next block: with 100 seeds, entry 2 reads
        // runs 200 to 299.
        for (size_t i = p * seeds; i < (p + 1) * seeds; ++i)
            if (runs[i].playerWon) won.push_back(runs[i].pay.total);
        pays[p].wins = static_cast<int>(won.size());
        // Leaves pay empty for a race nobody won, and keeps the size() - 1 below from wrapping
        // round on an empty list.
        if (won.empty()) continue;
        std::sort(won.begin(), won.end());
        // The lower median is always a pay that some seed really got: 4 wins take index 1, 5 wins
        // take index 2.
        pays[p].pay = won[(won.size() - 1) / 2];
    }
    return pays;
}

int LastRaceOr(int race, int lastRace) {
    return race == 0 ? lastRace : race;
}

// Every race of a span has to reach the share by itself; a strong race does not make up for a weak
// one. The driver's profile is made anew for the car with these levels, because it is derived from
// the fitted drivetrain.
bool Reaches(const UpgradeTarget& target, const career::UpgradeLevels& levels,
             const engine::AssetDatabase& db, const progress::StageSettings& stage,
             const BalanceSettings& settings, const std::string& assetsDir) {
    const DriverProfile driver = *FixedProfile(target.profile, FitRaceCar(db, levels));
    for (const UpgradeTarget::Need& need : target.needs) {
        // Integer division after adding 99 rounds up: 50 % of 25 seeds is (1250 + 99) / 100 = 13
        // wins, not 12.
        const int wanted = (need.percent * settings.seeds + 99) / 100;
        for (int race = LastRaceOr(need.firstRace, stage.raceCount);
             race <= LastRaceOr(need.lastRace, stage.raceCount); ++race) {
            // One batch per race rather than one for the whole span, so a set that fails early
            // costs no further races.
            std::vector<RaceRunSetup> setups;
            for (int seed = 1; seed <= settings.seeds; ++seed)
                setups.push_back(Setup(stage.stage_id, race, static_cast<uint64_t>(seed), levels,
                                       driver, settings.dt));
            int wins = 0;
            for (const RaceRunResult& run : RunRaces(setups, assetsDir, settings.jobs))
                if (run.playerWon) ++wins;
            if (wins < wanted) return false;
        }
    }
    return true;
}

// "stage 2 race 6", "races 1 to 3", "every race of stage 2".
std::string Races(const UpgradeTarget::Need& need, const progress::StageSettings& stage,
                  bool namesStage) {
    const int first = LastRaceOr(need.firstRace, stage.raceCount);
    const int last = LastRaceOr(need.lastRace, stage.raceCount);
    const std::string ofStage = "stage " + std::to_string(stage.stage_id);
    // Tested first, so a span over the whole stage names the stage even when namesStage is false.
    if (first == 1 && last == stage.raceCount) return "every race of " + ofStage;
    std::string races = namesStage ? ofStage + " " : "";
    if (first == last) return races + "race " + std::to_string(first);
    return races + "races " + std::to_string(first) + " to " + std::to_string(last);
}

// "`reactor` winning stage 2 race 6 at least 50 % of the time and races 1 to 3 at least 80 %".
std::string Describe(const UpgradeTarget& target, const progress::StageSettings& stage) {
    std::string text = "`";
    text.append(target.profile).append("` winning ");
    for (size_t n = 0; n < target.needs.size(); ++n) {
        const UpgradeTarget::Need& need = target.needs[n];
        if (n > 0) text.append(" and ");
        text.append(Races(need, stage, n == 0));
        if (need.percent == 100)
            text.append(" every time");
        else
            text.append(" at least ")
                .append(std::to_string(need.percent))
                .append(n == 0 ? " % of the time" : " %");
    }
    return text;
}

}  // namespace

std::vector<UpgradeTarget> UpgradeTargets() {
    // Reaches stops at the first need that fails, so the order of the needs changes how many races
    // are simulated but not the answer.
    return {
        {"reactor", {{0, 0, 50}, {1, 3, 80}}},
        {"good", {{1, 0, 100}}},
    };
}

// Levels are bought one after another, so the steps add up: engine 2 and launch 1 cost engine
// level 1, engine level 2 and launch level 1. Level 0 adds nothing.
std::int64_t PriceOf(const career::UpgradeLevels& levels, const career::Economy& economy) {
    std::int64_t price = 0;
    for (const career::Upgrade upgrade : career::kUpgrades)
        for (std::int32_t level = 1; level <= levels.Of(upgrade); ++level)
            price += economy.Price(upgrade, level);
    return price;
}

std::vector<career::UpgradeLevels> UpgradeSetsByPrice(const career::Economy& economy) {
    std::vector<career::UpgradeLevels> sets;
    for (std::int32_t engine = 0; engine <= career::kMaxUpgradeLevel; ++engine)
        for (std::int32_t gearbox = 0; gearbox <= career::kMaxUpgradeLevel; ++gearbox)
            for (std::int32_t launch = 0; launch <= career::kMaxUpgradeLevel; ++launch)
                sets.push_back({engine, gearbox, launch});
    // The loops above already produce the order wanted for ties, and a stable sort keeps it; with
    // a plain sort, equally priced sets could change places and with them the set reported.
    std::stable_sort(sets.begin(), sets.end(), [&](const auto& a, const auto& b) {
        return PriceOf(a, economy) < PriceOf(b, economy);
    });
    return sets;
}

int RunEconomy(const BalanceSettings& settings, std::ostream& out, std::ostream&) {
    const std::string assetsDir = AssetsFolder(settings.assetsDir);
    engine::AssetDatabase db;
    LoadGameAssets(db, assetsDir);  // broken data is reported once, before any thread starts
    const career::Economy& economy = db.Get<career::EconomySettings>("economy").economy;
    const progress::StageSettings& last = StagesOf(db).stages.back();

    const std::vector<RacePay> pays = FirstPass(db, settings, assetsDir);
    std::int64_t earned = 0;
    int stage = 0;
    out << "- a first pass: the `" << kFirstPassDriver
        << "` in the stock car wins every race once up to stage " << last.stage_id << "'s race "
        << last.raceCount - 1 << ", each win paid the median pay of the seeds it wins (of "
        << settings.seeds << ")";
    for (const RacePay& p : pays) {
        if (p.stage != stage) out << "\n  - stage " << p.stage << ":";
        out << (p.stage != stage ? " race " : ", race ") << p.race << " ";
        // Updated only now, because both tests above compare with the previous entry's stage.
        stage = p.stage;
        if (p.pay) {
            out << *p.pay << " (" << p.wins << " wins)";
            earned += *p.pay;
        } else {
            out << "never won, nothing";
        }
    }
    out << "\n- the first pass earns " << earned << "\n";

    const std::vector<career::UpgradeLevels> sets = UpgradeSetsByPrice(economy);
    std::optional<career::UpgradeLevels> paidFor;
    for (const UpgradeTarget& target : UpgradeTargets()) {
        out << "- the cheapest upgrades for " << Describe(target, last) << ": ";
        // The sets are sorted by price, so the first that passes is the cheapest. The search is
        // lazy, which matters: each set tried costs whole batches of races.
        const auto found = std::find_if(sets.begin(), sets.end(), [&](const auto& levels) {
            return Reaches(target, levels, db, last, settings, assetsDir);
        });
        if (found == sets.end()) {
            out << "none of the " << sets.size() << " sets reaches it\n";
            continue;
        }
        const std::int64_t price = PriceOf(*found, economy);
        out << "`" << UpgradeListText(*found) << "` for " << price
            << (price <= earned ? ", within" : ", beyond") << " the first pass's earnings\n";
        // The string_view makes this compare the characters; two const char* would compare
        // addresses.
        if (target.profile == std::string_view(kFirstPassDriver) && price <= earned)
            paidFor = *found;
    }
    if (paidFor)
        out << "- the upgrades a first pass pays for: `" << UpgradeListText(*paidFor) << "`\n";
    else
        out << "- a first pass pays for no upgrades that reach the `" << kFirstPassDriver
            << "` target\n";
    return 0;
}

}  // namespace game
