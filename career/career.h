#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "career/economy.h"
#include "career/upgrade.h"
#include "career/upgrade_levels.h"
#include "engine/core/app_service.h"
#include "progress/later_stage_store.h"
#include "progress/level_race_state.h"

namespace engine {
class App;
}  // namespace engine

namespace career {

/// The player's career, kept in career.json in the app's data folder beside the save file, whose
/// shape is fixed and which keeps stage 1's progress:
///     {"cash": 1200, "upgrades": {"engine": 1, "gearbox": 0, "launch": 0},
///      "jobs": ["first job"], "stages": [{"stage": 2, "races": [3, 2, 1, 1, 1, 1]}],
///      "earnings": [{"stage": 1, "cash": 4200}]}
/// with each race's state as the save writes it (1 locked, 2 unlocked, 3 completed) and the cash
/// each stage's races have earned, a member written only once something is earned (files from
/// before it are read as earning nothing yet). The file is
/// read on first use, when the temporary files of writers killed mid-write are removed; an
/// unusable one is moved aside as career.json.corrupt (one error line) and the career starts
/// fresh; one that cannot be moved aside is never written over. Every change rewrites the file
/// atomically. An app that keeps its data in memory reads and writes no file.
class Career : public engine::AppService, public progress::LaterStageStore {
public:
    /// Appended to the data folder as text, like the save file's name.
    static constexpr std::string_view kFileName = "/career.json";
    /// Career files larger than this are not read (a career takes a few kilobytes).
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    /// The most cash a career holds; more earned is not kept.
    static constexpr std::int64_t kMaxCash = 1'000'000'000'000'000;
    /// The most races a stage may have.
    static constexpr std::int32_t kMaxRacesPerStage = 100;

    struct State {
        std::int64_t cash = 0;
        UpgradeLevels upgrades;
        /// In the order they were finished, each once.
        std::vector<std::string> jobs;
        /// Stage number (2 and up) -> the states of its races 1 to N.
        std::map<std::int32_t, std::vector<progress::LevelRaceState>> stages;
        /// Stage number (1 and up) -> the cash its races have earned, more than 0.
        std::map<std::int32_t, std::int64_t> earnings;

        friend bool operator==(const State&, const State&) = default;
    };

    explicit Career(engine::App& app) : app_(app) {}

    const State& Current();
    std::int64_t Cash() { return Current().cash; }
    /// Adds earned cash, up to kMaxCash. False, changing nothing, for a negative amount.
    bool AddCash(std::int64_t amount);
    /// Takes amount from the cash. False, changing nothing, when the cash is short of it or the
    /// amount is negative.
    bool Spend(std::int64_t amount);
    /// What a race of the stage paid: added to the cash and to the stage's earnings, each up to
    /// kMaxCash, in one write. False, changing nothing, for a negative amount or a stage below 1.
    bool AddEarnings(std::int32_t stage, std::int64_t amount);
    /// The cash the stage's races have earned so far.
    std::int64_t StageEarnings(std::int32_t stage);

    UpgradeLevels Upgrades() { return Current().upgrades; }
    /// False, changing nothing, for a level outside 0 to kMaxUpgradeLevel.
    bool SetUpgradeLevel(Upgrade upgrade, std::int32_t level);
    /// Every level at once, in one write; false, changing nothing, when one is outside 0 to
    /// kMaxUpgradeLevel.
    bool SetUpgrades(const UpgradeLevels& levels);
    /// Buys the upgrade's next level at the economy's price, cash and level in one write. False,
    /// changing nothing, when it is at the top level already or the cash is short.
    bool BuyUpgrade(Upgrade upgrade, const Economy& economy);

    bool IsJobFinished(std::string_view name);
    /// Adds the job to the finished ones and its pay to the cash (up to kMaxCash), in one write,
    /// so a job is paid exactly when it is first finished. False, changing nothing, when it is
    /// finished already, the name is empty or not UTF-8 text, or the pay is negative.
    bool FinishJob(std::string_view name, std::int64_t pay = 0);

    /// Begins a stage after the first with raceCount races: race 1 unlocked, the others locked.
    /// False, changing nothing, for stage 1 or below (the save keeps its progress), a raceCount
    /// outside 1 to kMaxRacesPerStage, or a stage begun already, whose progress is kept.
    bool OpenStage(std::int32_t stage, std::int32_t raceCount) override;
    /// The states of a begun stage's races 1 to N, or nullptr.
    const std::vector<progress::LevelRaceState>* StageRaces(std::int32_t stage) override;
    /// A race's state; None when its stage has not begun or has no such race.
    progress::LevelRaceState RaceState(std::int32_t stage, std::int32_t race);
    /// False, changing nothing, for a race of no begun stage or a state other than Locked,
    /// Unlocked or Completed.
    bool SetRaceState(std::int32_t stage, std::int32_t race, progress::LevelRaceState state);
    /// Marks the race completed and unlocks the next race of its stage, if there is one and it is
    /// not completed already: a race won stays won. False for a race of no begun stage.
    bool WinRace(std::int32_t stage, std::int32_t race) override;
    /// Every stage after the first starts over, not begun; cash, upgrades, jobs and earnings stay
    /// the player's.
    void ResetStages() override;

    /// The data folder followed by kFileName.
    std::string Path() const;

private:
    State& Loaded();
    void Load();
    void SetAside(const std::string& path, const std::string& reason);
    void Write();
    progress::LevelRaceState* Race(std::int32_t stage, std::int32_t race);

    engine::App& app_;
    bool loaded_ = false;
    // An unusable file that could not be moved aside: it is moved before the next write, which
    // is given up while it cannot be.
    bool unusableFileInPlace_ = false;
    State state_;
};

/// The file's text of a career.
std::string ToCareerText(const Career::State& state);
/// Reads the file's text: false, with what is wrong in error ("not valid JSON: ...", "not a
/// career file: upgrades.engine is not a level from 0 to 3"), when it cannot be used: also for a
/// text nested deeper than engine::kMaxJsonDepth, cash that is negative or above Career::kMaxCash,
/// a job that is empty or listed twice, a stage below 2 or listed twice, a stage with no races,
/// more than Career::kMaxRacesPerStage or a state that is not 1, 2 or 3, and earnings of a stage
/// below 1 or listed twice or cash outside 0 to Career::kMaxCash. Other members are ignored.
bool ParseCareerText(std::string_view text, Career::State& out, std::string* error);

}  // namespace career
