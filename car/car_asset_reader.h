#pragma once

#include "car/ai_settings.h"
#include "car/drivetrain_settings.h"
#include "car/list_of_ai_setups.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace car {

/// Fills a drivetrain from its file. Throws engine::AssetError for a missing or mistyped member,
/// a maximum RPM that is not positive, or a gear whose maxSpeed is not above its minSpeed.
void ReadDrivetrain(const engine::JsonReader& json, DrivetrainSettings& out);

/// Fills driver settings from their file; throws engine::AssetError.
void ReadAISettings(const engine::JsonReader& json, AISettings& out);

/// Fills the setups list; settings and drivetrains are named and must already be in the
/// database. Throws engine::AssetError naming the member of an unknown name.
void ReadAISetups(const engine::JsonReader& json, const engine::AssetDatabase& db,
                  ListOfAISetups& out);

}  // namespace car
