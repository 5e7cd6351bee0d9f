#pragma once

#include "car/drivetrain_settings.h"
#include "career/economy.h"
#include "career/upgrade_levels.h"

namespace career {

/// Makes out the stock drivetrain as the bought upgrades change it (a drivetrain is an asset,
/// which cannot be copied whole: its fields are copied into out, whose name stays its own; out
/// may be stock itself). Engine level L multiplies every gear's acceleration by
/// engineAcceleration[L - 1]. Gearbox level L multiplies the engagement time
/// (gearChangeTimeRange.x) by gearboxEngagement[L - 1], but takes it no lower than
/// minEngagementSeconds, and never lengthens one shorter than that already. Launch level L moves
/// each bound of the perfect-start window out by launchWidening[L - 1] RPM, inside 0 to
/// maxEngineRPM. Level 0 leaves its part stock; a level outside 0 to kMaxUpgradeLevel counts as
/// the nearest of them. Everything else is copied as it is.
void UpgradeDrivetrain(const car::DrivetrainSettings& stock, const UpgradeLevels& levels,
                       const Economy& economy, car::DrivetrainSettings& out);

}  // namespace career
