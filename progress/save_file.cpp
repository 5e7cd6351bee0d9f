/*
 * Turns the player's progress into compact JSON and back. Reading goes from the root down to each
 * race's record, and the helpers throw ShapeError with the path gathered on the way.
 * ParseSaveFileText fills its result only after the whole text has passed, so a caller gets a
 * complete PlayerData or none.
 */
#include "progress/save_file.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/json_reader.h"

namespace progress {
namespace {

using nlohmann::json;

// ReadLevel reads the values into an array in this order and picks them out by index, so the two
// must change together.
constexpr const char* kLevelFields[] = {"stage_id", "race_id", "state"};

/// The reason a value is not of the save file's shape; carries the member path.
using ShapeError = engine::DataShapeError;

// where is the parent's path with its final dot, or empty at the root, because name is joined
// straight onto it.
const json& Member(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw ShapeError{where + name + " is missing"};
    return *it;
}

// Numbers, booleans and null are shown as written; other kinds by name, as they may be long.
std::string Describe(const json& value) {
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return value.dump();
}

std::int32_t Int32(const json& value, const std::string& where) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_float()) {
        // A JSON number has one kind: 2.0 is the integer 2 written another way.
        const double d = value.get<double>();
        // The range is tested before the cast, since converting a double that does not fit is
        // undefined: 3e9 is whole but refused.
        if (d == std::floor(d) && d >= kMin && d <= kMax) return static_cast<std::int32_t>(d);
    } else if (value.is_number_unsigned()) {
        // Compared in 64 bits, so 4294967297 is refused and not cut down to 1.
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax))
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= kMin && n <= kMax) return static_cast<std::int32_t>(n);
    }
    throw ShapeError{where + " is " + Describe(value) + ", not a 32-bit integer"};
}

LevelData ReadLevel(const json& value, const std::string& where) {
    if (!value.is_object()) throw ShapeError{where + " is not an object"};
    std::int32_t fields[3];
    for (int i = 0; i < 3; ++i)
        fields[i] =
            Int32(Member(value, kLevelFields[i], where + "."), where + "." + kLevelFields[i]);
    // The enum's underlying type is fixed at 32 bits, so an unlisted state such as 7 can be held
    // and is written back as 7.
    return LevelData{.stage_id = fields[0],
                     .race_id = fields[1],
                     .state = static_cast<LevelRaceState>(fields[2])};
}

PlayerData ReadPlayerData(const json& root) {
    if (!root.is_object()) throw ShapeError{"the text is not a JSON object"};
    const json& progress = Member(root, "gameProgress", "");
    if (!progress.is_object()) throw ShapeError{"gameProgress is not an object"};
    const json& levels = Member(progress, "levelsData", "gameProgress.");
    if (!levels.is_array()) throw ShapeError{"gameProgress.levelsData is not an array"};
    // With no record no race can ever be chosen or completed: the player would be stuck.
    if (levels.empty()) throw ShapeError{"gameProgress.levelsData has no race"};

    PlayerData data;
    // The default constructor has already put in six races. Left there, they would come first, and
    // GetLevelData would find them before the loaded ones.
    data.gameProgress.levelsData.clear();
    for (size_t i = 0; i < levels.size(); ++i)
        data.gameProgress.levelsData.push_back(
            ReadLevel(levels[i], "gameProgress.levelsData[" + std::to_string(i) + "]"));
    return data;
}

}  // namespace

std::string ToSaveFileText(const PlayerData& data) {
    // Plain json sorts members by name, which would put race_id before stage_id; ordered_json
    // keeps the order of insertion.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelData& level : data.gameProgress.levelsData)
        levels.push_back({{"stage_id", level.stage_id},
                          {"race_id", level.race_id},
                          {"state", static_cast<std::int32_t>(level.state)}});
    nlohmann::ordered_json root;
    root["gameProgress"]["levelsData"] = std::move(levels);
    return root.dump();
}

std::optional<PlayerData> ParseSaveFileText(std::string_view text, std::string* error) {
    std::optional<PlayerData> data;
    engine::ReadDataText(text, "save", error,
                         [&] { data = ReadPlayerData(engine::ParseJson(text)); });
    return data;
}

}  // namespace progress
