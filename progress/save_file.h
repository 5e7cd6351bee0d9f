#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/player_data.h"

namespace progress {

/// The save file's text of data: compact JSON, members in field order, states as integers, e.g.
/// {"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},...]}}, no final newline.
std::string ToSaveFileText(const PlayerData& data);

/// Reads a save file's text. Members are matched by name and extra members are ignored; every
/// member of the shape above must be there, each number a 32-bit integer (any state value is
/// taken). Otherwise returns nullopt and, when error is not null, says what is wrong
/// ("not valid JSON: ..." or "not a save file: gameProgress.levelsData[2].state is missing").
std::optional<PlayerData> ParseSaveFileText(std::string_view text, std::string* error);

}  // namespace progress
