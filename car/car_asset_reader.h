#pragma once

#include <cstdint>

#include "car/ai_settings.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "car/player_car.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace car {

/// The longest gear engagement a drivetrain may ask for, in seconds: the car coasts and loses
/// speed while it lasts, so a longer one would bring it to a stop.
inline constexpr float kMaxGearChangeSeconds = 5.0f;
/// The longest reaction delay a driver may have after the countdown, in seconds, so that the
/// opponent always sets off within the race. A delay of 0 or less sets off at once.
inline constexpr float kMaxStartReactionSeconds = 10.0f;

/// Fills a drivetrain from its file. Throws engine::AssetError for an unknown, missing or
/// mistyped member and for data the race cannot use: a maximum RPM that is not positive,
/// negative rev rates, no gears, gear ids that do not run 1, 2, ... up to the number of gears
/// (in any order), a gear whose maxSpeed is not above its minSpeed or whose acceleration is not
/// positive, a perfect window outside 0 to maxEngineRPM or with x above y, or an engagement time
/// (gearChangeTimeRange.x) outside 0 to kMaxGearChangeSeconds. gearChangeTimeRange.y is free:
/// nothing reads it.
void ReadDrivetrain(const engine::JsonReader& json, DrivetrainSettings& out);

/// Fills driver settings from their file. Throws engine::AssetError for an unknown, missing or
/// mistyped member, a reaction delay above kMaxStartReactionSeconds, a negative shift
/// percentage, or a minimum above its maximum.
void ReadAISettings(const engine::JsonReader& json, AISettings& out);

/// Fills the setups list; settings, drivetrains and car looks are named and must already be in
/// the database, and each setup names its car as the results show it. Every race from 1 to
/// raceCount needs a setup; setups for other ids are kept, and of two for one race the first
/// counts. Throws engine::AssetError naming the member of an unknown name or member, an empty car
/// name, or the list when a race has no setup.
void ReadAISetups(const engine::JsonReader& json, const engine::AssetDatabase& db,
                  int32_t raceCount, ListOfAISetups& out);

/// Adds a PlayerCar for each member of a file of the form
///     {"_playerCar": {"name": "YOU", "drivetrain": "player", "look": "sports"}}
/// named by the member; the drivetrain and the look must already be in the database. Throws
/// engine::AssetError for an unknown, missing or mistyped member, an empty name, an unknown
/// drivetrain or look, or a name already used.
void ReadPlayerCars(const engine::JsonReader& json, engine::AssetDatabase& db);

}  // namespace car
