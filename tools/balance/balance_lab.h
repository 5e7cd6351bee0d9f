#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/balance/balance_settings.h"
#include "tools/balance/launch_shift_grid.h"
#include "tools/sim/race_run.h"

namespace game {

/// Runs every setup, each in a headless app of its own, on jobs threads, each thread with its own
/// copy of the authored data from assetsDir and its own temporary data folder. Results come back
/// in the setups' order and do not depend on jobs. progress, when set, is called on the calling
/// thread about ten times a second with the count done. Throws what loading the data throws.
std::vector<RaceRunResult> RunRaces(const std::vector<RaceRunSetup>& setups,
                                    const std::string& assetsDir, int jobs,
                                    const std::function<void(size_t done)>& progress = {});

/// As RunRaces, for count races whose setups are made one at a time by makeSetup(i) as each race
/// starts, each result handed to take(i, result) on the thread that raced it (several at once):
/// nothing of a race is kept here.
void RunRacesInto(size_t count, const std::function<RaceRunSetup(size_t)>& makeSetup,
                  const std::function<void(size_t, RaceRunResult&&)>& take,
                  const std::string& assetsDir, int jobs,
                  const std::function<void(size_t done)>& progress = {});

/// The launch x shift grid search of one race of a stage in the player's car with these upgrades:
/// the launch RPM from 0 to 800 above the
/// maximum in steps of 200, one shift RPM for every gear from half the maximum to the maximum in
/// steps of 100, each cell raced with seed 1.
LaunchShiftGrid SearchGrid(int stage, int race, const career::UpgradeLevels& upgrades,
                           const std::string& assetsDir, float dt, int jobs,
                           const std::function<void(size_t done, size_t all)>& progress = {});

/// The grid's fastest cell as (launch index, shift index); ties go to the first in launch-major
/// order.
std::pair<size_t, size_t> BestCell(const LaunchShiftGrid& grid);

/// "redline balance": races the profiles in the car with the settings' upgrades, prints the table
/// (or JSON), and with --grid or --plot the grid search; with economy set, RunEconomy instead.
/// Returns the exit status.
int RunBalance(const BalanceSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace game
