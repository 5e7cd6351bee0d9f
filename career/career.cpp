/*
 * Keeps the career's cash, upgrade levels, finished jobs, race states and stage earnings in memory
 * and mirrors them to a JSON file. Career's queries and changes reach the state through Loaded(),
 * which reads the file on first use. A change is made in memory first, then Write() saves the
 * whole state at once. Parsing is strict: the Read helpers throw a ShapeError naming the faulty
 * member, and a file that fails is moved aside for a fresh career. While such a file cannot be
 * moved, nothing is saved over it. With DataInMemory() set, the file is neither read nor written.
 */
#include "career/career.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/assets/json_reader.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/services/atomic_file.h"
#include "progress/utf8.h"

namespace career {
namespace {

using nlohmann::ordered_json;
using progress::LevelRaceState;
using progress::PrintableText;
using progress::QuotedPath;
using State = Career::State;

constexpr std::string_view kCorruptSuffix = ".corrupt";

/// What makes a text no career file; carries the member path.
using ShapeError = engine::DataShapeError;

// A JSON integer from min to max; floats, even whole ones, are no count of anything here.
std::optional<std::int64_t> Whole(const ordered_json& value, std::int64_t min, std::int64_t max) {
    // Unsigned values are compared as unsigned: converted first, 18446744073709551615 would turn
    // into -1. The bound max must not be negative, since it is cast to unsigned as well.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(max) &&
            (min <= 0 || n >= static_cast<std::uint64_t>(min)))
            return static_cast<std::int64_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= min && n <= max) return n;
    }
    return std::nullopt;
}

// Steps from sequence to sequence and stops at the first malformed one. An empty text passes, so
// callers that need a name check for that themselves.
bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const progress::Utf8Sequence sequence = progress::Utf8SequenceAt(text, at);
        if (!sequence.wellFormed) return false;
        at += sequence.length;
    }
    return true;
}

// Leaves out None, which RaceState returns for a race that does not exist and which ReadRaces
// would refuse in a file.
bool IsRaceState(LevelRaceState state) {
    return state == LevelRaceState::Locked || state == LevelRaceState::Unlocked ||
           state == LevelRaceState::Completed;
}

// Looks up just the names in kUpgrades. Other members of the object are passed over, and the next
// save drops them.
UpgradeLevels ReadUpgrades(const ordered_json& value) {
    if (!value.is_object()) throw ShapeError{"upgrades is not an object"};
    UpgradeLevels levels;
    for (const Upgrade upgrade : kUpgrades) {
        const std::string name(UpgradeName(upgrade));
        const auto level =
            Whole(engine::DataMember(value, name.c_str(), "upgrades"), 0, kMaxUpgradeLevel);
        if (!level)
            throw ShapeError{"upgrades." + name + " is not a level from 0 to " +
                             std::to_string(kMaxUpgradeLevel)};
        levels.Of(upgrade) = static_cast<std::int32_t>(*level);
    }
    return levels;
}

std::vector<std::string> ReadJobs(const ordered_json& value) {
    if (!value.is_array()) throw ShapeError{"jobs is not an array"};
    std::vector<std::string> jobs;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = "jobs[" + std::to_string(i) + "]";
        if (!value[i].is_string()) throw ShapeError{at + " is not a text"};
        std::string name = value[i].get<std::string>();
        if (name.empty()) throw ShapeError{at + " is empty"};
        // A repeated job refuses the whole file instead of being merged, which keeps the rule of
        // FinishJob that a name is listed once. The message gives both positions.
        const auto same = std::find(jobs.begin(), jobs.end(), name);
        if (same != jobs.end())
            throw ShapeError{at + " is listed already at jobs[" +
                             std::to_string(same - jobs.begin()) + "]"};
        jobs.push_back(std::move(name));
    }
    return jobs;
}

std::vector<LevelRaceState> ReadRaces(const ordered_json& value, const std::string& at) {
    if (!value.is_array()) throw ShapeError{at + " is not an array"};
    if (value.empty()) throw ShapeError{at + " holds no race"};
    if (value.size() > static_cast<std::size_t>(Career::kMaxRacesPerStage))
        throw ShapeError{at + " holds more than " + std::to_string(Career::kMaxRacesPerStage) +
                         " races"};
    std::vector<LevelRaceState> races;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The file holds the enum's own numbers, as ToCareerText writes them. Renumbering
        // LevelRaceState would change the meaning of saved careers.
        const auto state = Whole(value[i], 1, 3);
        if (!state)
            throw ShapeError{at + "[" + std::to_string(i) +
                             "] is not a race state (1 locked, 2 unlocked, 3 completed)"};
        races.push_back(static_cast<LevelRaceState>(*state));
    }
    return races;
}

std::map<std::int32_t, std::vector<LevelRaceState>> ReadStages(const ordered_json& value) {
    if (!value.is_array()) throw ShapeError{"stages is not an array"};
    std::map<std::int32_t, std::vector<LevelRaceState>> stages;
    std::map<std::int32_t, std::size_t> listedAt;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = "stages[" + std::to_string(i) + "]";
        if (!value[i].is_object()) throw ShapeError{at + " is not an object"};
        const auto stage = Whole(engine::DataMember(value[i], "stage", at), 2,
                                 std::numeric_limits<std::int32_t>::max());
        if (!stage) throw ShapeError{at + ".stage is not a stage after the first (2 or more)"};
        const auto number = static_cast<std::int32_t>(*stage);
        // emplace leaves an existing entry alone, so on a duplicate the iterator still points at
        // the first position. Stage 2 at indexes 0 and 3 reports stages[3] as listed already at
        // stages[0].
        if (const auto [it, fresh] = listedAt.emplace(number, i); !fresh)
            throw ShapeError{at + ".stage is listed already at stages[" +
                             std::to_string(it->second) + "]"};
        stages[number] = ReadRaces(engine::DataMember(value[i], "races", at), at + ".races");
    }
    return stages;
}

std::map<std::int32_t, std::int64_t> ReadEarnings(const ordered_json& value) {
    if (!value.is_array()) throw ShapeError{"earnings is not an array"};
    std::map<std::int32_t, std::int64_t> earnings;
    // Needed beside the result map because entries with zero cash are not stored there: a
    // duplicate of such a stage would otherwise go unnoticed.
    std::map<std::int32_t, std::size_t> listedAt;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = "earnings[" + std::to_string(i) + "]";
        if (!value[i].is_object()) throw ShapeError{at + " is not an object"};
        const auto stage = Whole(engine::DataMember(value[i], "stage", at), 1,
                                 std::numeric_limits<std::int32_t>::max());
        if (!stage) throw ShapeError{at + ".stage is not a stage (1 or more)"};
        const auto number = static_cast<std::int32_t>(*stage);
        if (const auto [it, fresh] = listedAt.emplace(number, i); !fresh)
            throw ShapeError{at + ".stage is listed already at earnings[" +
                             std::to_string(it->second) + "]"};
        const auto cash = Whole(engine::DataMember(value[i], "cash", at), 0, Career::kMaxCash);
        if (!cash)
            throw ShapeError{at + ".cash is not a whole number from 0 to " +
                             std::to_string(Career::kMaxCash)};
        // A zero is valid but not kept. StageEarnings answers 0 for a missing stage anyway, and
        // the next save leaves the entry out.
        if (*cash > 0) earnings[number] = *cash;
    }
    return earnings;
}

// Added up to kMaxCash, without a sum that could overflow on the way.
std::int64_t CappedSum(std::int64_t kept, std::int64_t amount) {
    // Compares the amount with the room left, given kept from 0 to kMaxCash and an amount of at
    // least 0. Were the cap 1000 and kept 900, the room would be 100: adding 250 gives 1000,
    // adding 50 gives 950.
    return amount >= Career::kMaxCash - kept ? Career::kMaxCash : kept + amount;
}

}  // namespace

// The members keep the order in which they are added here, and the maps run by rising stage
// number, so equal states give equal text.
std::string ToCareerText(const State& state) {
    ordered_json root;
    root["cash"] = state.cash;
    ordered_json upgrades = ordered_json::object();
    for (const Upgrade upgrade : kUpgrades)
        upgrades[std::string(UpgradeName(upgrade))] = state.upgrades.Of(upgrade);
    root["upgrades"] = std::move(upgrades);
    root["jobs"] = state.jobs;
    ordered_json stages = ordered_json::array();
    for (const auto& [stage, races] : state.stages) {
        ordered_json entry;
        entry["stage"] = stage;
        ordered_json states = ordered_json::array();
        for (const LevelRaceState race : races) states.push_back(static_cast<std::int32_t>(race));
        entry["races"] = std::move(states);
        stages.push_back(std::move(entry));
    }
    root["stages"] = std::move(stages);
    // Written once there is something in it: a career that has earned nothing reads as before.
    if (!state.earnings.empty()) {
        ordered_json earnings = ordered_json::array();
        for (const auto& [stage, cash] : state.earnings) {
            ordered_json entry;
            entry["stage"] = stage;
            entry["cash"] = cash;
            earnings.push_back(std::move(entry));
        }
        root["earnings"] = std::move(earnings);
    }
    // dump throws on a string that is not valid UTF-8. FinishJob refuses such names beforehand,
    // and Write catches standard exceptions thrown from here.
    return root.dump(2) + "\n";
}

bool ParseCareerText(std::string_view text, State& out, std::string* error) {
    return engine::ReadDataText(text, "career", error, [&] {
        const ordered_json root = engine::ParseJson<ordered_json>(text);
        if (!root.is_object()) throw ShapeError{"the text is not a JSON object"};
        // Filled apart from out and moved over as the last step, so a throw halfway leaves out
        // untouched. Load relies on this, as it passes the live state.
        State state;
        const auto cash = Whole(engine::DataMember(root, "cash", ""), 0, Career::kMaxCash);
        if (!cash)
            throw ShapeError{"cash is not a whole number from 0 to " +
                             std::to_string(Career::kMaxCash)};
        state.cash = *cash;
        state.upgrades = ReadUpgrades(engine::DataMember(root, "upgrades", ""));
        state.jobs = ReadJobs(engine::DataMember(root, "jobs", ""));
        state.stages = ReadStages(engine::DataMember(root, "stages", ""));
        // The one optional member: ToCareerText omits it while nothing has been earned.
        if (const auto earnings = root.find("earnings"); earnings != root.end())
            state.earnings = ReadEarnings(*earnings);
        out = std::move(state);
    });
}

// No separator is put between the folder and the name; one of the two has to bring it.
std::string Career::Path() const {
    std::string path = app_.DataFolder();
    path.append(kFileName);
    return path;
}

// The reference is to the live state, so later changes show through it. Copy it to compare before
// and after.
const State& Career::Current() {
    return Loaded();
}

// Returns false for a negative amount only. Adding 0, or adding to cash already at the cap,
// succeeds without a save.
bool Career::AddCash(std::int64_t amount) {
    if (amount < 0) return false;
    State& state = Loaded();
    const std::int64_t cash = CappedSum(state.cash, amount);
    if (cash == state.cash) return true;
    state.cash = cash;
    Write();
    return true;
}

bool Career::Spend(std::int64_t amount) {
    State& state = Loaded();
    // Checked before the subtraction, so the cash cannot fall below zero and a refused purchase
    // changes nothing.
    if (amount < 0 || amount > state.cash) return false;
    if (amount == 0) return true;
    state.cash -= amount;
    Write();
    return true;
}

bool Career::AddEarnings(std::int32_t stage, std::int64_t amount) {
    if (amount < 0 || stage < 1) return false;
    // Leaves before the map is touched: the subscript below would create an entry of 0 for the
    // stage, and ToCareerText would then write it.
    if (amount == 0) return true;
    State& state = Loaded();
    state.cash = CappedSum(state.cash, amount);
    std::int64_t& earned = state.earnings[stage];
    // Capped separately from the cash. Spending lowers the cash but not this figure, which remains
    // the total earned in the stage.
    earned = CappedSum(earned, amount);
    Write();
    return true;
}

std::int64_t Career::StageEarnings(std::int32_t stage) {
    const auto& earnings = Loaded().earnings;
    // Uses find, since the subscript would add an empty entry to the state on a mere query.
    const auto it = earnings.find(stage);
    return it == earnings.end() ? 0 : it->second;
}

// True means the level is now in place, including when it was there already; that case skips the
// save.
bool Career::SetUpgradeLevel(Upgrade upgrade, std::int32_t level) {
    if (level < 0 || level > kMaxUpgradeLevel) return false;
    std::int32_t& kept = Loaded().upgrades.Of(upgrade);
    if (kept == level) return true;
    kept = level;
    Write();
    return true;
}

bool Career::SetUpgrades(const UpgradeLevels& levels) {
    // All levels are checked before any is taken over, so one bad level leaves the kept set whole.
    for (const Upgrade upgrade : kUpgrades)
        if (levels.Of(upgrade) < 0 || levels.Of(upgrade) > kMaxUpgradeLevel) return false;
    UpgradeLevels& kept = Loaded().upgrades;
    if (kept == levels) return true;
    kept = levels;
    Write();
    return true;
}

bool Career::BuyUpgrade(Upgrade upgrade, const Economy& economy) {
    State& state = Loaded();
    std::int32_t& level = state.upgrades.Of(upgrade);
    if (level >= kMaxUpgradeLevel) return false;
    // The price asked for is that of the level being bought: at level 0 it is the price of level
    // 1. A negative price is refused below, as subtracting it would add cash.
    const std::int64_t price = economy.Price(upgrade, level + 1);
    if (price < 0 || price > state.cash) return false;
    state.cash -= price;
    ++level;
    // One save after both changes, so no file is written with the payment but without the upgrade.
    Write();
    return true;
}

bool Career::IsJobFinished(std::string_view name) {
    const std::vector<std::string>& jobs = Loaded().jobs;
    return std::find(jobs.begin(), jobs.end(), name) != jobs.end();
}

// A job pays once: a name already listed returns false and adds no cash. The checks come before
// both changes, so a refusal leaves the state as it was.
bool Career::FinishJob(std::string_view name, std::int64_t pay) {
    // Written, a name that is no text would make the whole file unusable.
    if (pay < 0 || name.empty() || !IsUtf8(name) || IsJobFinished(name)) return false;
    State& state = Loaded();
    state.jobs.emplace_back(name);
    // Tests the room left under the cap first, as CappedSum does, so the sum cannot overflow.
    state.cash = pay >= kMaxCash - state.cash ? kMaxCash : state.cash + pay;
    Write();
    return true;
}

bool Career::OpenStage(std::int32_t stage, std::int32_t raceCount) {
    if (stage < 2 || raceCount < 1 || raceCount > kMaxRacesPerStage) return false;
    auto& stages = Loaded().stages;
    // Opening a stage again is refused, because it would replace the progress made there.
    if (stages.contains(stage)) return false;
    // The first race is open and the others wait for WinRace: three races start as Unlocked,
    // Locked, Locked.
    std::vector<LevelRaceState> races(static_cast<std::size_t>(raceCount), LevelRaceState::Locked);
    races.front() = LevelRaceState::Unlocked;
    stages.emplace(stage, std::move(races));
    Write();
    return true;
}

// The pointer leads into the live state. Opening other stages leaves it valid, since map nodes do
// not move, but ResetStages destroys what it points to.
const std::vector<LevelRaceState>* Career::StageRaces(std::int32_t stage) {
    const auto& stages = Loaded().stages;
    const auto it = stages.find(stage);
    return it == stages.end() ? nullptr : &it->second;
}

// Race numbers count from 1 and the vector from 0, so race 1 is element 0. The test for race < 1
// comes before the cast, which would turn a negative number into a huge one.
LevelRaceState* Career::Race(std::int32_t stage, std::int32_t race) {
    auto& stages = Loaded().stages;
    const auto it = stages.find(stage);
    if (it == stages.end() || race < 1 || static_cast<std::size_t>(race) > it->second.size())
        return nullptr;
    return &it->second[static_cast<std::size_t>(race - 1)];
}

LevelRaceState Career::RaceState(std::int32_t stage, std::int32_t race) {
    const LevelRaceState* state = Race(stage, race);
    return state ? *state : LevelRaceState::None;
}

// Sets this one race and leaves its neighbours alone; unlocking the next race is left to WinRace.
bool Career::SetRaceState(std::int32_t stage, std::int32_t race, LevelRaceState state) {
    LevelRaceState* kept = Race(stage, race);
    if (!kept || !IsRaceState(state)) return false;
    if (*kept == state) return true;
    *kept = state;
    Write();
    return true;
}

// Winning race 2 of 3 completes it and unlocks race 3. For the last race the lookup of the next
// one gives nullptr, so nothing more is opened. A next race already completed stays so when an
// earlier one is won again.
bool Career::WinRace(std::int32_t stage, std::int32_t race) {
    LevelRaceState* won = Race(stage, race);
    if (!won) return false;
    *won = LevelRaceState::Completed;
    // Race is at most kMaxRacesPerStage: the next number cannot overflow.
    if (LevelRaceState* next = Race(stage, race + 1); next && *next != LevelRaceState::Completed)
        *next = LevelRaceState::Unlocked;
    Write();
    return true;
}

// Clears the race states alone. Cash, upgrades, jobs and stage earnings stay.
void Career::ResetStages() {
    auto& stages = Loaded().stages;
    if (stages.empty()) return;
    stages.clear();
    Write();
}

// If Load throws, the flag stays false and the next call tries to read the file again.
State& Career::Loaded() {
    if (!loaded_) {
        if (!app_.DataInMemory()) Load();
        // Only now: a career that failed to load must not be written over by the next change.
        loaded_ = true;
    }
    return state_;
}

void Career::Load() {
    const std::string path = Path();
    engine::RemoveLeftoverTemporaryFiles(path);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as a file that
    // is there and goes on to the read below. With the error code form, a failed query does not
    // throw and is not taken for a missing file.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return;  // a career not begun yet
    std::string text;
    std::string error;
    // Parsing runs only if reading worked, and either failure leaves its reason in error. The
    // state still has its initial values then, which is the fresh career SetAside reports.
    if (!engine::ReadWholeFile(path, &text, &error, kMaxFileBytes) ||
        !ParseCareerText(text, state_, &error))
        SetAside(path, error);
}

void Career::SetAside(const std::string& path, const std::string& reason) {
    std::string error;
    const std::optional<std::string> moved = engine::MoveAside(path, kCorruptSuffix, &error);
    // Write checks this flag, so an unusable file that could not be moved is not replaced by the
    // fresh career.
    unusableFileInPlace_ = !moved;
    std::string line = "[Career] The career file ";
    line.append(QuotedPath(path)).append(" cannot be used (").append(PrintableText(reason));
    if (moved)
        line.append("); moved it to ")
            .append(QuotedPath(*moved))
            .append(" and started a fresh career");
    else
        line.append(") and could not be moved aside (")
            .append(PrintableText(error))
            .append("); started a fresh career, which is not saved over it");
    engine::Log::Error(line);
}

// A failure is logged and not reported to the caller, so a change can return true without being on
// disk. The whole state is written each time, so a later successful save includes it.
void Career::Write() {
    if (app_.DataInMemory()) return;
    const std::string path = Path();
    std::string error;
    bool written = false;
    if (unusableFileInPlace_) {
        // The move is tried again at each save, since what blocked it may have passed. Once it
        // succeeds, the same call goes on to write the career.
        const std::optional<std::string> moved = engine::MoveAside(path, kCorruptSuffix, &error);
        if (moved) {
            unusableFileInPlace_ = false;
            std::string line = "[Career] Moved the unusable career file ";
            engine::Log::Warning(
                line.append(QuotedPath(path)).append(" to ").append(QuotedPath(*moved)));
        } else {
            error = "the unusable career file there is kept: " + error;
        }
    }
    if (!unusableFileInPlace_) {
        try {
            written = engine::WriteFileAtomically(path, ToCareerText(state_), &error);
        } catch (const std::exception& e) {  // out of memory
            error = e.what();
        }
    }
    if (written) return;
    std::string line = "[Career] Could not save the career to ";
    line.append(QuotedPath(path))
        .append(" (")
        .append(PrintableText(error))
        .append("); it stays in memory");
    engine::Log::Error(line);
}

}  // namespace career
