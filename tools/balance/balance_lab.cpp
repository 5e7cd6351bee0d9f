/*
 * Runs many simulated races over threads and condenses them into tables that show how launch,
 * shifting and upgrades decide a stage. RunBalance checks the settings, then either prints one
 * race's grid or races every chosen profile over a range of seeds. A grid tries each pair of
 * launch and shift RPM once; its fastest cell becomes the "ideal" driver, so the grids have to be
 * searched before the profiles race. All these races pass through RunRacesInto, which gives each
 * one a fresh asset database and hands its result back under its index. That index alone ties a
 * result to its race, profile and seed, so the order in which threads finish doesn't matter.
 */
#include "tools/balance/balance_lab.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <thread>

#include "car/drivetrain_settings.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "game/game_assets.h"
#include "tools/balance/balance_plot.h"
#include "tools/balance/first_pass.h"
#include "tools/balance/green_time.h"
#include "tools/sim/stage_race_fault.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

// Spacing and reach of the grid, in RPM. With a maximum of 7000 the launches run 0, 200 ... 7800
// (40 rows) and the shifts 3500, 3600 ... 7000 (36 columns), which is 1440 races for one grid.
// Halving a step about doubles that.
constexpr float kLaunchStep = 200.0f;
constexpr float kLaunchBeyondMax = 800.0f;
constexpr float kShiftStep = 100.0f;
// Every cell races with the same seed, so two cells differ only by their launch and shift RPM.
constexpr uint64_t kGridSeed = 1;
constexpr double kGiveUpAfter = 60.0;  // game seconds: a race that has not ended by then never will

// Zero or less asks for one thread per hardware thread. The library may answer 0 when it can't
// tell, hence the floor of 1.
int JobCount(int asked) {
    if (asked > 0) return asked;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// One line on standard error, rewritten in place, when that is a terminal.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err), shown_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() {
        // Blanks the line with spaces and returns the cursor to its start, but only if something
        // was shown, so a quiet run leaves no stray output.
        if (shown_ && written_) err_ << "\r" << std::string(60, ' ') << "\r" << std::flush;
    }
    void Show(const std::string& what, size_t done, size_t all) {
        if (!shown_) return;
        written_ = true;
        // The carriage return without a newline makes the next call overwrite this text; the flush
        // is needed because no line ends here.
        err_ << "\rbalance: " << what << " " << done << " / " << all << " races" << std::flush;
    }

private:
    std::ostream& err_;
    bool shown_;
    bool written_ = false;
};

// The warnings and errors of the racing threads, each distinct line kept once, so that a fault
// of the data shows once instead of once a race; the info lines of a race are not wanted here.
class QuietRaces : public engine::LogSink {
public:
    // Remembers whether the log wrote to standard error, so the destructor can put back that state
    // and not simply switch it on. The object must outlive the racing threads, since they log into
    // it.
    QuietRaces() : wasOn_(engine::Log::StderrEnabled()) {
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddSink(this);
    }
    ~QuietRaces() override {
        engine::Log::RemoveSink(this);
        engine::Log::SetStderrEnabled(wasOn_);
    }
    void Write(engine::LogLevel level, std::string_view text) override {
        if (level == engine::LogLevel::Info) return;
        std::string line = std::string(engine::LogLevelName(level)) + ": " + std::string(text);
        // A linear search is enough as long as distinct lines are few; it also keeps them in the
        // order first heard.
        if (std::find(lines_.begin(), lines_.end(), line) == lines_.end())
            lines_.push_back(std::move(line));
    }
    /// The lines heard, once each, in the order first heard. The log calls one sink at a time.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    bool wasOn_;
    std::vector<std::string> lines_;
};

/// What the table keeps of one race.
struct RunSummary {
    bool finished = false;
    bool playerWon = false;
    float playerTime = 0.0f;
    float opponentTime = 0.0f;
    int shifts = 0;  // accepted upshifts
    int perfectShifts = 0;
};

// One line of the table: a race and profile summed over all seeds. While runs are added, meanTime
// and meanMargin hold sums; RunBalance divides them by finished at the end. Wins, runs and shifts
// count every run, the times only finished ones.
struct Row {
    int race = 0;
    std::string profile;
    int wins = 0;
    int runs = 0;
    int finished = 0;
    double meanTime = 0.0;
    double meanMargin = 0.0;  // opponent's time minus the player's: above 0 the player was ahead
    // Starts at infinity so that the first finished run replaces it. It stays infinite when none
    // finished, so printing has to check finished first.
    float best = std::numeric_limits<float>::infinity();
    float worst = 0.0f;
    float opponentBest = std::numeric_limits<float>::infinity();
    float opponentWorst = 0.0f;
    int shifts = 0;  // accepted upshifts over all the row's races
    int perfectShifts = 0;
};

std::string Seconds(double s) {
    return engine::FormatFixed(s, 2);
}

// Puts a plus before zero and above; FormatFixed already gives negatives their sign. 0.25 becomes
// "+0.25".
std::string Signed(double s) {
    std::string text = engine::FormatFixed(s, 2);
    if (s >= 0.0) text.insert(text.begin(), '+');
    return text;
}

// A fraction from 0 to 1, so 3 perfect of 4 shifts give 0.75. None without shifts, which keeps
// "never shifted" apart from "never perfect" and avoids dividing by zero.
std::optional<double> PerfectShare(const Row& r) {
    if (r.shifts == 0) return std::nullopt;
    return static_cast<double>(r.perfectShifts) / r.shifts;
}

void PrintTable(const std::vector<Row>& rows, std::ostream& out) {
    out << "| race | profile | wins | mean time | mean margin | best | worst | perfect shifts |\n";
    out << "|---|---|---|---|---|---|---|---|\n";
    for (const Row& r : rows) {
        out << "| " << r.race << " | " << r.profile << " | " << r.wins << " / " << r.runs << " | ";
        // Without a finished run the best time is still infinite and the means are empty sums, so
        // the four time columns show dashes.
        if (r.finished == 0)
            out << "- | - | - | - | ";
        else
            out << Seconds(r.meanTime) << " s | " << Signed(r.meanMargin) << " s | "
                << Seconds(r.best) << " s | " << Seconds(r.worst) << " s | ";
        const std::optional<double> share = PerfectShare(r);
        out << (share ? engine::FormatFixed(*share * 100.0, 1) + " %" : std::string("-")) << " |\n";
    }
}

void PrintGreenTimes(const std::vector<GreenTime>& greens, std::ostream& out) {
    out << "\n| gear | green | in the green at a perfect launch |\n|---|---|---|\n";
    for (const GreenTime& g : greens)
        out << "| " << g.gear << " | " << engine::FormatFixed(g.green.x, 0) << " to "
            << engine::FormatFixed(g.green.y, 0) << " RPM | "
            << (g.seconds ? Seconds(*g.seconds) + " s" : std::string("-")) << " |\n";
}

struct BestPoint {
    int race;
    float launchRpm;
    float shiftRpm;
    float seconds;
};

// If no cell finished, BestCell points at the first one and seconds is the -1 stored there.
BestPoint Best(const LaunchShiftGrid& grid) {
    const auto [l, s] = BestCell(grid);
    return {grid.race, grid.launchRpms[l], grid.shiftRpms[s], grid.At(l, s)};
}

// How much slower the grid's fastest cell is among the cells where keep holds; none when no
// cell finished there.
std::optional<float> CostWhere(const LaunchShiftGrid& grid, float best,
                               const std::function<bool(float, float)>& keep) {
    std::optional<float> cost;
    for (size_t l = 0; l < grid.launchRpms.size(); ++l)
        for (size_t s = 0; s < grid.shiftRpms.size(); ++s) {
            const float t = grid.At(l, s);
            // Unfinished cells hold a negative time and must be skipped, or they would pass for
            // the fastest.
            if (t < 0.0f || !keep(grid.launchRpms[l], grid.shiftRpms[s])) continue;
            // With a best of 12.00 s, kept cells of 12.50 and 12.30 leave a cost of 0.30. The cost
            // is 0 when the best cell is itself among those kept.
            if (!cost || t - best < *cost) cost = t - best;
        }
    return cost;
}

// Where the best cell lies, and what it costs to stay in each of the regions outside the windows.
// A cost is none when no cell of that region finished.
struct GridVerdict {
    bool bestInWindows;
    std::optional<float> launchOutside, shiftBelow, shiftInRed, shiftOnLimiter;
};

GridVerdict Judge(const LaunchShiftGrid& grid) {
    const auto inLaunch = [&](float l) {
        return l >= grid.perfectStart.x && l <= grid.perfectStart.y;
    };
    // The windows of all gears are merged into one span from the lowest start to the highest end,
    // because a grid driver uses one shift RPM for every gear. Windows of 6000 to 6400 and 6200 to
    // 6700 count as green from 6000 to 6700.
    float greenLow = std::numeric_limits<float>::infinity(), greenHigh = 0.0f;
    for (engine::Vector2 w : grid.greenWindows) {
        greenLow = std::min(greenLow, w.x);
        greenHigh = std::max(greenHigh, w.y);
    }
    const float max = static_cast<float>(grid.maxEngineRPM);
    // A shift at the maximum is tapped only once the limiter has the engine.
    const auto inGreen = [&](float s) { return s >= greenLow && s <= greenHigh && s < max; };
    const BestPoint b = Best(grid);
    GridVerdict v;
    v.bestInWindows = inLaunch(b.launchRpm) && inGreen(b.shiftRpm);
    v.launchOutside = CostWhere(grid, b.seconds, [&](float l, float) { return !inLaunch(l); });
    v.shiftBelow = CostWhere(grid, b.seconds, [&](float, float s) { return s < greenLow; });
    // Leaves out the maximum itself, which the next line judges apart, so no shift RPM falls in
    // both regions.
    v.shiftInRed =
        CostWhere(grid, b.seconds, [&](float, float s) { return s > greenHigh && s < max; });
    v.shiftOnLimiter = CostWhere(grid, b.seconds, [&](float, float s) { return s >= max; });
    return v;
}

std::string Cost(const std::optional<float>& cost) {
    return cost ? Signed(*cost) + " s" : "-";
}

void PrintBestPoints(const std::vector<LaunchShiftGrid>& grids, std::ostream& out) {
    out << "\n| race | grid's best launch RPM | best shift RPM | time | inside the windows | "
           "launch outside the window | shift below the green | in the red | on the limiter |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    for (const LaunchShiftGrid& grid : grids) {
        const BestPoint b = Best(grid);
        const GridVerdict v = Judge(grid);
        out << "| " << b.race << " | " << engine::FormatFixed(b.launchRpm, 0) << " | "
            << engine::FormatFixed(b.shiftRpm, 0) << " | " << Seconds(b.seconds) << " s | "
            << (v.bestInWindows ? "yes" : "no") << " | " << Cost(v.launchOutside) << " | "
            << Cost(v.shiftBelow) << " | " << Cost(v.shiftInRed) << " | " << Cost(v.shiftOnLimiter)
            << " |\n";
    }
}

// A float by its own shortest digits, not those of its widening to double; null for none.
nlohmann::ordered_json Shortest(std::optional<float> v) {
    // Going through text turns the float 12.3 into the double 12.3; a direct widening would print
    // as 12.300000190734863.
    return v ? nlohmann::ordered_json(std::stod(engine::FormatShortest(*v)))
             : nlohmann::ordered_json();
}

nlohmann::ordered_json BestJson(const LaunchShiftGrid& grid) {
    const BestPoint b = Best(grid);
    nlohmann::ordered_json j;
    j["race"] = b.race;
    j["launchRpm"] = b.launchRpm;
    j["shiftRpm"] = b.shiftRpm;
    j["time"] = Shortest(b.seconds);
    const GridVerdict v = Judge(grid);
    j["insideTheWindows"] = v.bestInWindows;
    j["launchOutsideCosts"] = Shortest(v.launchOutside);
    j["shiftBelowCosts"] = Shortest(v.shiftBelow);
    j["shiftInRedCosts"] = Shortest(v.shiftInRed);
    j["shiftOnLimiterCosts"] = Shortest(v.shiftOnLimiter);
    return j;
}

// The whole grid: the best point, then one row per launch RPM with the time of each shift RPM.
void PrintGrid(const LaunchShiftGrid& grid, bool json, std::ostream& out) {
    if (json) {
        nlohmann::ordered_json j;
        j["best"] = BestJson(grid);
        j["launchRpms"] = grid.launchRpms;
        j["shiftRpms"] = grid.shiftRpms;
        // The reference points into j, whose ordered keys sit in a vector, so adding another key
        // may move the array. All rows must be in before that happens.
        auto& rows = j["seconds"] = nlohmann::ordered_json::array();
        for (size_t l = 0; l < grid.launchRpms.size(); ++l) {
            auto row = nlohmann::ordered_json::array();
            for (size_t s = 0; s < grid.shiftRpms.size(); ++s) {
                const float t = grid.At(l, s);
                // An unfinished cell becomes null here, so a reader of the JSON never meets the -1
                // marker.
                row.push_back(Shortest(t < 0.0f ? std::nullopt : std::optional<float>(t)));
            }
            rows.push_back(std::move(row));
        }
        out << j.dump() << "\n";
        return;
    }
    const BestPoint b = Best(grid);
    const GridVerdict v = Judge(grid);
    out << "race " << grid.race << ": best " << Seconds(b.seconds) << " s at launch RPM "
        << engine::FormatFixed(b.launchRpm, 0) << ", shift RPM "
        << engine::FormatFixed(b.shiftRpm, 0) << (v.bestInWindows ? ", inside" : ", outside")
        << " the perfect-start and green windows\nthe fastest cell costs " << Cost(v.launchOutside)
        << " with the launch outside the window, " << Cost(v.shiftBelow)
        << " shifting below the green, " << Cost(v.shiftInRed) << " in the red, "
        << Cost(v.shiftOnLimiter) << " on the limiter"
        << "\n\nseconds by launch RPM (rows) and shift RPM (columns); - never finished\n\nlaunch";
    for (float shift : grid.shiftRpms) out << " " << engine::FormatFixed(shift, 0);
    out << "\n";
    for (size_t l = 0; l < grid.launchRpms.size(); ++l) {
        out << engine::FormatFixed(grid.launchRpms[l], 0);
        for (size_t s = 0; s < grid.shiftRpms.size(); ++s) {
            const float t = grid.At(l, s);
            out << " " << (t < 0.0f ? std::string("-") : Seconds(t));
        }
        out << "\n";
    }
}

}  // namespace

// Races every index from 0 to count - 1 once and returns when all threads have ended. makeSetup
// and take run on the racing threads, possibly several at once and in no fixed order, so they may
// write only to what belongs to their index. progress, if given, is called on the calling thread.
// If a race throws, the first exception is thrown again here after the threads have joined, and
// some indexes may then have no result.
void RunRacesInto(size_t count, const std::function<RaceRunSetup(size_t)>& makeSetup,
                  const std::function<void(size_t, RaceRunResult&&)>& take,
                  const std::string& assetsDir, int jobs,
                  const std::function<void(size_t done)>& progress) {
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex failureLock;
    std::exception_ptr failure;  // the first race's failure, under the lock
    std::atomic<bool> failed{false};
    // Built before any thread starts and read after the last has joined, so no line is missed and
    // Lines needs no lock.
    QuietRaces quiet;
    auto work = [&] {
        try {
            // One folder for each thread: races running at the same time never share a data
            // folder, while those of one thread reuse it in turn.
            TemporaryFolder folder("redline-balance");
            // The atomic increment gives each index to exactly one thread. A slow race holds up
            // only its own thread, as the others go on taking the next index.
            for (size_t i = next++; i < count; i = next++) {
                // Fresh data for every race: what one race leaves in the shared assets never
                // reaches the next, so the results are the same on any number of threads.
                engine::AssetDatabase db;
                ReloadGameAssets(db, assetsDir);
                RaceRunSetup setup = makeSetup(i);
                setup.dataDir = folder.Path();
                take(i, RunRace(db, setup));
                ++done;
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            failed = true;
            next = count;  // the others stop after their race
        }
    };
    // Never more threads than races, and at least one even for a count of 0, where the loop in
    // work ends at once.
    const int threads = std::min<int>(JobCount(jobs), static_cast<int>(std::max<size_t>(count, 1)));
    std::vector<std::thread> pool;
    // Starts at 1 because one share of the work is run below, by the extra thread or by the
    // caller. With 4 jobs the pool holds 3.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    if (progress) {
        // The calling thread reports while the others race.
        std::thread last(work);
        // Checking failed is needed, since after a failure done never reaches count and the loop
        // would not end.
        while (done < count && !failed) {
            progress(done);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        last.join();
    } else {
        work();
    }
    for (std::thread& t : pool) t.join();
    // Printed before the rethrow, so the warnings that led up to a failure are still seen.
    for (const std::string& line : quiet.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
    if (failure) std::rethrow_exception(failure);
    // The loop above can end without having reported the last races, so the full count is shown
    // once more.
    if (progress) progress(done);
}

std::vector<RaceRunResult> RunRaces(const std::vector<RaceRunSetup>& setups,
                                    const std::string& assetsDir, int jobs,
                                    const std::function<void(size_t done)>& progress) {
    // Sized up front: each thread then moves into its own element and the vector never reallocates
    // under the others.
    std::vector<RaceRunResult> results(setups.size());
    RunRacesInto(
        setups.size(), [&](size_t i) { return setups[i]; },
        [&](size_t i, RaceRunResult&& result) { results[i] = std::move(result); }, assetsDir, jobs,
        progress);
    return results;
}

// Times one race for every pair of launch and shift RPM. The windows and the maximum are read from
// the car fitted with the same upgrades the races use, so that Judge measures the cells against
// the right car.
LaunchShiftGrid SearchGrid(int stage, int race, const career::UpgradeLevels& upgrades,
                           const std::string& assetsDir, float dt, int jobs,
                           const std::function<void(size_t, size_t)>& progress) {
    engine::AssetDatabase db;
    LoadGameAssets(db, assetsDir);
    const car::DrivetrainSettings& drivetrain = FitRaceCar(db, upgrades);
    LaunchShiftGrid grid;
    grid.race = race;
    grid.maxEngineRPM = drivetrain.MaxEngineRPM();
    grid.perfectStart = drivetrain.PerfectStartRPMRate();
    // Gear numbers start at 1 and the loop ends at the first one the car doesn't have. A gear with
    // no next gear is left out, since nobody shifts up from it.
    for (int id = 1; const car::Gear* gear = drivetrain.GetGear(id); ++id)
        if (drivetrain.IsNextGearAvailable(*gear))
            grid.greenWindows.push_back(gear->gearPerfectChangeRange);
    const float max = static_cast<float>(grid.maxEngineRPM);
    for (float l = 0.0f; l <= max + kLaunchBeyondMax + 0.5f; l += kLaunchStep)
        grid.launchRpms.push_back(l);
    // Starts at half the maximum, rounded up to a whole step: 7300 gives 3650 and so 3700. The
    // extra 0.5 keeps the upper end included despite float rounding.
    for (float s = std::ceil(max * 0.5f / kShiftStep) * kShiftStep; s <= max + 0.5f;
         s += kShiftStep)
        grid.shiftRpms.push_back(s);

    std::vector<RaceRunSetup> setups;
    // The shift RPM changes fastest. The seconds below are stored in this same order, so swapping
    // the loops would put times in the wrong cells.
    for (float launch : grid.launchRpms)
        for (float shift : grid.shiftRpms) {
            RaceRunSetup setup;
            setup.stage = stage;
            setup.race = race;
            setup.seed = kGridSeed;
            setup.dt = dt;
            setup.maxTime = kGiveUpAfter;
            setup.upgrades = upgrades;
            setup.profile = RuleProfile("grid", launch, shift);
            setups.push_back(std::move(setup));
        }
    std::function<void(size_t)> report;
    if (progress) report = [&](size_t done) { progress(done, setups.size()); };
    const std::vector<RaceRunResult> runs = RunRaces(setups, assetsDir, jobs, report);
    for (const RaceRunResult& run : runs)
        grid.seconds.push_back(run.finished ? run.playerTime : -1.0f);
    return grid;
}

// Only a strictly faster cell replaces the best, so on equal times the lower launch RPM wins, then
// the lower shift RPM. With no finished cell the answer is {0, 0}.
std::pair<size_t, size_t> BestCell(const LaunchShiftGrid& grid) {
    std::pair<size_t, size_t> best{0, 0};
    float bestTime = std::numeric_limits<float>::infinity();
    for (size_t l = 0; l < grid.launchRpms.size(); ++l)
        for (size_t s = 0; s < grid.shiftRpms.size(); ++s) {
            const float t = grid.At(l, s);
            if (t >= 0.0f && t < bestTime) {
                bestTime = t;
                best = {l, s};
            }
        }
    return best;
}

// Returns 0 when the output was printed, 1 when the plot could not be written and 2 when the
// settings don't fit the stage.
int RunBalance(const BalanceSettings& settings, std::ostream& out, std::ostream& err) {
    if (settings.economy) return RunEconomy(settings, out, err);
    const std::string assetsDir = AssetsFolder(settings.assetsDir);
    engine::AssetDatabase db;
    LoadGameAssets(db, assetsDir);  // broken data is reported once, before any thread starts
    // The stage is checked first, because the race checks look it up with StageOf. Only the first
    // fault found is reported.
    std::string fault = StageFault(settings.stage, StagesOf(db));
    if (fault.empty() && settings.gridRace)
        fault = StageRaceFault("--grid", *settings.gridRace, StageOf(db, settings.stage));
    for (int race : settings.races)
        if (fault.empty()) fault = StageRaceFault("--races", race, StageOf(db, settings.stage));
    if (!fault.empty()) {
        err << "redline: " << fault << " (see redline --help)\n";
        return 2;
    }
    const car::DrivetrainSettings& drivetrain = FitRaceCar(db, settings.upgrades);
    ProgressLine progressLine(err);

    if (settings.gridRace) {
        const LaunchShiftGrid grid = SearchGrid(
            settings.stage, *settings.gridRace, settings.upgrades, assetsDir, settings.dt,
            settings.jobs, [&](size_t done, size_t all) { progressLine.Show("grid", done, all); });
        if (!settings.plot.empty()) {
            std::string error;
            // The plot is written before anything is printed, so a failure leaves no output that
            // looks complete.
            if (!WriteGridPlot({grid}, settings.plot, error)) {
                err << "redline: " << error << "\n";
                return 1;
            }
        }
        PrintGrid(grid, settings.json, out);
        return 0;
    }

    std::vector<std::string> profiles = settings.profiles;
    // Empty lists mean all: every named profile, and below every race of the stage.
    if (profiles.empty())
        for (std::string_view name : kProfileNames) profiles.emplace_back(name);
    std::vector<int> races = settings.races;
    if (races.empty())
        for (int race = 1; race <= StageOf(db, settings.stage).raceCount; ++race)
            races.push_back(race);
    const bool wantIdeal = std::find(profiles.begin(), profiles.end(), "ideal") != profiles.end();

    std::vector<LaunchShiftGrid> grids;
    // A plot needs the grids even when no ideal driver was asked for. Otherwise they are skipped,
    // as one grid can take over a thousand races.
    if (wantIdeal || !settings.plot.empty())
        for (int race : races)
            grids.push_back(SearchGrid(settings.stage, race, settings.upgrades, assetsDir,
                                       settings.dt, settings.jobs, [&](size_t done, size_t all) {
                                           progressLine.Show("grid of race " + std::to_string(race),
                                                             done, all);
                                       }));

    // Thousands of seeds make millions of races: each is set up when it starts and only the few
    // numbers the table needs are kept of it.
    std::vector<DriverProfile> rowProfiles;
    for (size_t r = 0; r < races.size(); ++r)
        for (const std::string& name : profiles) {
            if (name == "ideal") {
                // grids has the same order as races, so r picks the grid of this race; it was
                // built because "ideal" is in the list.
                const BestPoint b = Best(grids[r]);
                rowProfiles.push_back(RuleProfile("ideal", b.launchRpm, b.shiftRpm));
            } else {
                // The result is dereferenced at once, so every name other than "ideal" must be one
                // FixedProfile knows.
                rowProfiles.push_back(*FixedProfile(name, drivetrain));
            }
        }
    const auto seeds = static_cast<size_t>(settings.seeds);
    const size_t count = rowProfiles.size() * seeds;
    // Unpacks an index in which seeds change fastest, then profiles, then races. With 2 profiles
    // and 4 seeds, index 13 is row 13 / 4 = 3, race entry 3 / 2 = 1 (the second), and seed 13 % 4
    // + 1 = 2. The table loop below divides the same way and must change with it.
    const auto makeSetup = [&](size_t i) {
        RaceRunSetup setup;
        setup.stage = settings.stage;
        setup.race = races[i / seeds / profiles.size()];
        setup.seed = static_cast<uint64_t>(i % seeds + 1);
        setup.dt = settings.dt;
        setup.maxTime = kGiveUpAfter;
        setup.upgrades = settings.upgrades;
        setup.profile = rowProfiles[i / seeds];
        return setup;
    };
    std::vector<RunSummary> runs(count);
    RunRacesInto(
        count, makeSetup,
        [&](size_t i, RaceRunResult&& run) {
            int perfect = 0;
            for (const race::SlipShift& shift : run.playerSlip.shifts)
                if (shift.judgement == car::ShiftJudgement::Perfect) ++perfect;
            runs[i] = {run.finished,
                       run.playerWon,
                       run.playerTime,
                       run.opponentTime,
                       static_cast<int>(run.playerSlip.shifts.size()),
                       perfect};
        },
        assetsDir, settings.jobs, [&](size_t done) { progressLine.Show("profiles", done, count); });

    std::vector<GreenTime> greens;
    {
        // Measured on a freshly loaded database and in a folder of its own, as the races are.
        const TemporaryFolder folder("redline-balance");
        engine::AssetDatabase fresh;
        ReloadGameAssets(fresh, assetsDir);
        greens = MeasureGreenTimes(fresh, folder.Path(), settings.dt, settings.upgrades);
    }

    std::vector<Row> rows;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int race = races[i / seeds / profiles.size()];
        const std::string& profile = rowProfiles[i / seeds].name;
        // The runs of one race and profile lie side by side, seed after seed, so a change of
        // either starts a new row.
        if (rows.empty() || rows.back().race != race || rows.back().profile != profile)
            rows.push_back({race, profile});
        Row& row = rows.back();
        const RunSummary& run = runs[i];
        ++row.runs;
        if (run.playerWon) ++row.wins;
        row.shifts += run.shifts;
        row.perfectShifts += run.perfectShifts;
        // An unfinished run has counted as a run and with its shifts, but has no time to add to
        // the means or extremes.
        if (!run.finished) continue;
        ++row.finished;
        row.meanTime += run.playerTime;
        // A player's 12.40 against an opponent's 12.65 adds +0.25.
        row.meanMargin += run.opponentTime - run.playerTime;
        row.best = std::min(row.best, run.playerTime);
        row.worst = std::max(row.worst, run.playerTime);
        row.opponentBest = std::min(row.opponentBest, run.opponentTime);
        row.opponentWorst = std::max(row.opponentWorst, run.opponentTime);
    }
    for (Row& row : rows)
        if (row.finished > 0) {
            row.meanTime /= row.finished;
            row.meanMargin /= row.finished;
        }

    if (!settings.plot.empty()) {
        std::string error;
        if (!WriteGridPlot(grids, settings.plot, error)) {
            err << "redline: " << error << "\n";
            return 1;
        }
    }
    if (settings.json) {
        nlohmann::ordered_json j;
        j["seeds"] = settings.seeds;
        // The reference is good only until j gets its next key, which may move the array, so the
        // rows are finished before greenTimes is added.
        auto& table = j["rows"] = nlohmann::ordered_json::array();
        for (const Row& r : rows) {
            nlohmann::ordered_json row;
            row["race"] = r.race;
            row["profile"] = r.profile;
            row["wins"] = r.wins;
            row["runs"] = r.runs;
            row["meanTime"] = r.meanTime;
            row["meanMargin"] = r.meanMargin;
            row["bestTime"] =
                r.finished ? nlohmann::ordered_json(r.best) : nlohmann::ordered_json();
            row["worstTime"] =
                r.finished ? nlohmann::ordered_json(r.worst) : nlohmann::ordered_json();
            // The mean time plus the mean of opponent minus player is the opponent's mean: 12.40 +
            // 0.25 = 12.65. No sum of its own is needed.
            row["opponentMeanTime"] = r.finished ? nlohmann::ordered_json(r.meanTime + r.meanMargin)
                                                 : nlohmann::ordered_json();
            row["opponentBestTime"] =
                r.finished ? nlohmann::ordered_json(r.opponentBest) : nlohmann::ordered_json();
            row["opponentWorstTime"] =
                r.finished ? nlohmann::ordered_json(r.opponentWorst) : nlohmann::ordered_json();
            row["shifts"] = r.shifts;
            row["perfectShifts"] = r.perfectShifts;
            const std::optional<double> share = PerfectShare(r);
            row["perfectShiftShare"] =
                share ? nlohmann::ordered_json(*share) : nlohmann::ordered_json();
            table.push_back(std::move(row));
        }
        auto& greenTimes = j["greenTimes"] = nlohmann::ordered_json::array();
        for (const GreenTime& g : greens) {
            nlohmann::ordered_json green;
            green["gear"] = g.gear;
            green["greenFrom"] = g.green.x;
            green["greenTo"] = g.green.y;
            green["seconds"] =
                g.seconds ? nlohmann::ordered_json(*g.seconds) : nlohmann::ordered_json();
            greenTimes.push_back(std::move(green));
        }
        auto& best = j["gridBest"] = nlohmann::ordered_json::array();
        // Empty when neither the ideal profile nor a plot was asked for; the key is written all
        // the same.
        for (const LaunchShiftGrid& grid : grids) best.push_back(BestJson(grid));
        out << j.dump() << "\n";
        return 0;
    }
    PrintTable(rows, out);
    PrintGreenTimes(greens, out);
    if (!grids.empty()) PrintBestPoints(grids, out);
    return 0;
}

}  // namespace game
