#pragma once

#include "career/economy.h"
#include "engine/assets/json_reader.h"

namespace career {

/// Fills an economy from a JSON object with exactly Economy's members, by the same names, each
/// per-level member an array of three numbers for levels 1 to 3. Throws engine::AssetError for an
/// unknown, missing or mistyped member and for numbers the career cannot use: a win base or pay
/// step that is not above 0, a negative bonus or price, growths outside 1 to 10 (pay never falls
/// as the player gets on), a loss share outside (0, 1], an engine factor outside 1 to 2, a gearbox
/// factor outside (0, 1], a negative widening, a shortest engagement outside 0 to
/// car::kMaxGearChangeSeconds, and a level that does less than the level below it (a dearer
/// level may cost the same, not less).
void ReadEconomy(const engine::JsonReader& json, Economy& out);

}  // namespace career
