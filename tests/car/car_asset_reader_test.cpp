/*
 * Checks that four JSON readers, for drivetrains, AI settings, AI setups and player cars, load
 * good data and refuse bad data with one exact error line. A case pairs a patch with the expected
 * line: Load merges the patch into a small good document, runs the reader on it and returns the
 * error text, or an empty string when nothing was thrown, and the test compares the two. Setups
 * and player cars refer to other assets by name, so their suites share a fixture whose database
 * holds those names. Messages are compared whole, so rewording an error in a reader means changing
 * the tables here too.
 */
#include "car/car_asset_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/param_name.h"

namespace car {
namespace {

using nlohmann::json;

// Small good files, each broken by a case's patch (a JSON merge patch: members it names replace
// the file's, null removes one, an array replaces the whole array).
constexpr const char* kGoodDrivetrain = R"({
  "maxEngineRPM": 8000, "neutralRPMIncreaseRate": 4000, "neutralRPMDecreaseRate": 3000,
  "perfectStartRPMRate": {"x": 5000, "y": 6500},
  "gears": [
    {"gearId": 1, "minSpeed": 0, "maxSpeed": 60, "acceleration": 30,
     "gearPerfectChangeRange": {"x": 7400, "y": 8000}},
    {"gearId": 2, "minSpeed": 35, "maxSpeed": 100, "acceleration": 20,
     "gearPerfectChangeRange": {"x": 7400, "y": 8000}}],
  "gearChangeTimeRange": {"x": 0.3, "y": 0.5}
})";

// Cases patch one side of a pair and lean on the other value here: a maximum delay of 0.4 is
// refused because the minimum stays 0.5, and the expected line quotes that 0.5. Changing a number
// here therefore changes messages in the table below.
constexpr const char* kGoodSettings = R"({
  "startReactionDelay_min": 0.5, "startReactionDelay_max": 0.75,
  "perfectGearChance_min": 82, "perfectGearChance_max": 90
})";

// Two races, so that a missing second one shows.
constexpr int32_t kRaces = 2;
// The names driver, car, police and sports must match the assets that SetupsFileTest registers.
// The key drivertrainSettings is spelt as the reader expects it, so correcting the spelling here
// alone would make every setup fail as holding an unknown member.
constexpr const char* kGoodSetups = R"({"aiSetups": [
  {"raceId": 1, "aiSettings": "driver", "drivertrainSettings": "car", "name": "POLICE",
   "look": "police"},
  {"raceId": 2, "aiSettings": "driver", "drivertrainSettings": "car", "name": "RIVAL",
   "look": "sports"}]})";

// The outer key is the name under which the car is stored in the database. A patch with another
// outer key adds a second car and leaves this one in place.
constexpr const char* kGoodPlayerCars = R"({
  "_playerCar": {"name": "YOU", "drivetrain": "car", "look": "sports"}})";

// A gears patch: a good gear of that id with `change` merged into it.
std::string Gear(int id, const char* change = "{}") {
    // Both gears of a patch get the same speeds and window unless a case changes them, so the
    // messages quote a minSpeed of 0. The window's top equals the file's maxEngineRPM of 8000,
    // which makes 8000.5 just too high.
    json gear = json::parse(R"({"minSpeed": 0, "maxSpeed": 60, "acceleration": 30,
                                "gearPerfectChangeRange": {"x": 7400, "y": 8000}})");
    // The id is set before the merge, so a change that named gearId would win over the argument.
    gear["gearId"] = id;
    // The merge goes into nested objects: changing only y of gearPerfectChangeRange to 8000.5
    // keeps x at 7400. A misspelt member is added beside the right one, so the extra name is the
    // gear's only fault.
    gear.merge_patch(json::parse(change));
    return gear.dump();
}

// Builds a patch from texts made by Gear. The array replaces the file's whole gear list, so a case
// lists every gear it wants: Gears({Gear(2)}) leaves a drivetrain with one gear, whose id is 2.
std::string Gears(std::initializer_list<std::string> gears) {
    std::string patch = R"({"gears": [)";
    // The last character tells whether a comma is needed: the first gear follows the opening
    // bracket and gets none, later ones follow the closing brace of the gear before. Two gears a
    // and b give {"gears": [a, b]}.
    for (const std::string& gear : gears)
        patch.append(patch.back() == '[' ? "" : ", ").append(gear);
    return patch.append("]}");
}

// The patch and message are strings, not literals, because some cases put them together at run
// time with Gears or append.
struct ReaderCase {
    const char* name;
    std::string patch;
    std::string message;  // the whole line; empty: the file loads
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// Reads the good file with the case's patch; the error line, or empty when it loads.
std::string Load(const char* good, const std::string& patch, const char* file,
                 const std::function<void(const engine::JsonReader&)>& read) {
    // Both texts are parsed outside the try block, so a typo in a fixture or patch throws out of
    // the test and fails it, and cannot pass for a reader's error.
    json doc = json::parse(good);
    doc.merge_patch(json::parse(patch));
    // Only AssetError becomes text to compare. Another exception type leaves Load and GoogleTest
    // reports it as a failure, so a reader must wrap its errors in AssetError to satisfy a case.
    try {
        // The document is already in memory: the file name is only the label that the error line
        // starts with, and no such file needs to exist.
        read(engine::JsonReader(doc, file));
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

// Cases belong to a fixture class, so each reader has its own, even an empty one. That keeps one
// reader's table from running against another's test.
class DrivetrainFileTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DrivetrainFileTest, DataTheRaceCannotUseIsRefusedWithFilePathAndFault) {
    // Only the error line is checked here; the values read into this object are not looked at.
    DrivetrainSettings out;
    EXPECT_EQ(Load(kGoodDrivetrain, GetParam().patch, "drivetrains/player.json",
                   [&out](const engine::JsonReader& json) { ReadDrivetrain(json, out); }),
              GetParam().message);
}

// The text has the count of 2 gears built in, so it fits only cases that list two. The case with a
// single gear writes out its own line, with "1 gear" in the singular. Users append the offending
// id at the end.
constexpr const char* kGearIdsText =
    " (gear ids count from 1 and run on without a gap over the 2 gears), not ";

// Ids must lie from 1 to the gear count and not repeat, which together leaves no room for a gap:
// of two gears, ids 1 and 3 fail the range and 1 and 1 fail as a duplicate. File order is free, so
// the index in a path is the array position, not the id. In gearChangeTimeRange only x is limited,
// from 0 to 5; a y of -3 below an x of 0 still loads.
INSTANTIATE_TEST_SUITE_P(
    Table, DrivetrainFileTest,
    ::testing::Values(
        ReaderCase{"the good file", "{}", ""},
        ReaderCase{"gears out of id order", Gears({Gear(2), Gear(1)}), ""},
        ReaderCase{"misspelt member", R"({"maxEngineRpm": 8000})",
                   "drivetrains/player.json: $: unknown member \"maxEngineRpm\" (known: "
                   "maxEngineRPM, neutralRPMIncreaseRate, neutralRPMDecreaseRate, "
                   "perfectStartRPMRate, gears, gearChangeTimeRange)"},
        ReaderCase{"no revs", R"({"maxEngineRPM": 0})",
                   "drivetrains/player.json: $.maxEngineRPM: must be above 0, not 0"},
        ReaderCase{"negative rev rate", R"({"neutralRPMDecreaseRate": -1})",
                   "drivetrains/player.json: $.neutralRPMDecreaseRate: must be 0 or more, not -1"},
        ReaderCase{"start window upside down", R"({"perfectStartRPMRate": {"x": 6500, "y": 5000}})",
                   "drivetrains/player.json: $.perfectStartRPMRate: x (6500) must not be above y "
                   "(5000)"},
        ReaderCase{"start window above the maximum", R"({"perfectStartRPMRate": {"y": 9000}})",
                   "drivetrains/player.json: $.perfectStartRPMRate.y: must be from 0 to "
                   "maxEngineRPM (8000), not 9000"},
        ReaderCase{"start window below 0", R"({"perfectStartRPMRate": {"x": -0.5}})",
                   "drivetrains/player.json: $.perfectStartRPMRate.x: must be from 0 to "
                   "maxEngineRPM (8000), not -0.5"},
        ReaderCase{"no gears", R"({"gears": []})",
                   "drivetrains/player.json: $.gears: must hold at least one gear"},
        ReaderCase{"one gear not numbered 1", Gears({Gear(2)}),
                   "drivetrains/player.json: $.gears[0].gearId: must be from 1 to 1 (gear ids "
                   "count from 1 and run on without a gap over the 1 gear), not 2"},
        ReaderCase{"gap in the ids", Gears({Gear(1), Gear(3)}),
                   std::string("drivetrains/player.json: $.gears[1].gearId: must be from 1 to 2")
                       .append(kGearIdsText)
                       .append("3")},
        ReaderCase{"id 0", Gears({Gear(0), Gear(1)}),
                   std::string("drivetrains/player.json: $.gears[0].gearId: must be from 1 to 2")
                       .append(kGearIdsText)
                       .append("0")},
        ReaderCase{"two first gears", Gears({Gear(1), Gear(1)}),
                   "drivetrains/player.json: $.gears[1].gearId: gear 1 is listed already at "
                   "$.gears[0]"},
        ReaderCase{"negative acceleration", Gears({Gear(1), Gear(2, R"({"acceleration": -5})")}),
                   "drivetrains/player.json: $.gears[1].acceleration: must be above 0, not -5"},
        ReaderCase{"no acceleration", Gears({Gear(1, R"({"acceleration": 0})"), Gear(2)}),
                   "drivetrains/player.json: $.gears[0].acceleration: must be above 0, not 0"},
        ReaderCase{"maxSpeed not above minSpeed", Gears({Gear(1), Gear(2, R"({"maxSpeed": 0})")}),
                   "drivetrains/player.json: $.gears[1].maxSpeed: must be above minSpeed (0)"},
        ReaderCase{
            "change window upside down",
            Gears({Gear(1), Gear(2, R"({"gearPerfectChangeRange": {"x": 8000, "y": 7400}})")}),
            "drivetrains/player.json: $.gears[1].gearPerfectChangeRange: x (8000) must not "
            "be above y (7400)"},
        ReaderCase{"change window above the maximum",
                   Gears({Gear(1), Gear(2, R"({"gearPerfectChangeRange": {"y": 8000.5}})")}),
                   "drivetrains/player.json: $.gears[1].gearPerfectChangeRange.y: must be from 0 "
                   "to maxEngineRPM (8000), not 8000.5"},
        ReaderCase{"misspelt gear member", Gears({Gear(1, R"({"accel": 30})"), Gear(2)}),
                   "drivetrains/player.json: $.gears[0]: unknown member \"accel\" (known: gearId, "
                   "minSpeed, maxSpeed, acceleration, gearPerfectChangeRange)"},
        ReaderCase{"negative engagement", R"({"gearChangeTimeRange": {"x": -0.1}})",
                   "drivetrains/player.json: $.gearChangeTimeRange.x: must be from 0 to 5 "
                   "seconds, not -0.1"},
        ReaderCase{"endless engagement", R"({"gearChangeTimeRange": {"x": 6}})",
                   "drivetrains/player.json: $.gearChangeTimeRange.x: must be from 0 to 5 "
                   "seconds, not 6"},
        ReaderCase{"any unused y", R"({"gearChangeTimeRange": {"x": 0, "y": -3}})", ""},
        ReaderCase{"extra engagement member", R"({"gearChangeTimeRange": {"z": 1}})",
                   "drivetrains/player.json: $.gearChangeTimeRange: unknown member \"z\" (known: "
                   "x, y)"}),
    redline_testing::PrintedName());

class DriverSettingsFileTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(DriverSettingsFileTest, DataTheRaceCannotUseIsRefusedWithFilePathAndFault) {
    AISettings out;
    // The good file and the cases with negative delays expect an empty line, so this one
    // comparison covers both loading and refusal.
    EXPECT_EQ(Load(kGoodSettings, GetParam().patch, "ai/settings/driver.json",
                   [&out](const engine::JsonReader& json) { ReadAISettings(json, out); }),
              GetParam().message);
}

// Delays have an upper limit of 10 seconds but no lower one, so -1 to -0.5 loads, while the shift
// points may not go below 0. Equal ends are allowed: a minimum of 0.75 meets the good file's
// maximum of 0.75. With 10.5 and 11 both delays are too long, and the expected line names the
// minimum, so its limit has to be reported first.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverSettingsFileTest,
    ::testing::Values(
        ReaderCase{"the good file", "{}", ""},
        ReaderCase{"min equal to max",
                   R"({"startReactionDelay_min": 0.75, "perfectGearChance_max": 82})", ""},
        ReaderCase{"misspelt member", R"({"startReactionDelay": 0.5})",
                   "ai/settings/driver.json: $: unknown member \"startReactionDelay\" (known: "
                   "startReactionDelay_min, startReactionDelay_max, perfectGearChance_min, "
                   "perfectGearChance_max)"},
        ReaderCase{"negative delay", R"({"startReactionDelay_min": -0.1})", ""},
        ReaderCase{"every delay below 0",
                   R"({"startReactionDelay_min": -1, "startReactionDelay_max": -0.5})", ""},
        ReaderCase{"delay of 68 years", R"({"startReactionDelay_max": 2147483648})",
                   "ai/settings/driver.json: $.startReactionDelay_max: must be at most 10 "
                   "seconds, not 2147483648"},
        ReaderCase{"shortest delay above the longest allowed",
                   R"({"startReactionDelay_min": 10.5, "startReactionDelay_max": 11})",
                   "ai/settings/driver.json: $.startReactionDelay_min: must be at most 10 "
                   "seconds, not 10.5"},
        ReaderCase{"delays upside down", R"({"startReactionDelay_max": 0.4})",
                   "ai/settings/driver.json: $.startReactionDelay_max: must be at least "
                   "startReactionDelay_min (0.5), not 0.4"},
        ReaderCase{"negative shift point", R"({"perfectGearChance_min": -1})",
                   "ai/settings/driver.json: $.perfectGearChance_min: must be 0 or more, not -1"},
        ReaderCase{"shift points upside down", R"({"perfectGearChance_max": 80})",
                   "ai/settings/driver.json: $.perfectGearChance_max: must be at least "
                   "perfectGearChance_min (82), not 80"}),
    redline_testing::PrintedName());

// Serves both TEST_P and TEST_F. The plain TEST_F tests have no parameter, so they must not call
// GetParam.
class SetupsFileTest : public ::testing::TestWithParam<ReaderCase> {
protected:
    // References are resolved by name, so default-made assets are enough. The two looks also
    // appear in the expected "known: police, sports" lists; registering another look changes those
    // messages.
    SetupsFileTest() {
        db_.Add<AISettings>("driver");
        db_.Add<DrivetrainSettings>("car");
        db_.Add<CarLook>("police");
        db_.Add<CarLook>("sports");
    }
    // GoogleTest builds a new fixture for each test, so a car that one case adds to the database
    // cannot make the next case fail with a name already taken.
    engine::AssetDatabase db_;
};

TEST_P(SetupsFileTest, EveryRaceNeedsASetupOfKnownNames) {
    ListOfAISetups out;
    EXPECT_EQ(Load(kGoodSetups, GetParam().patch, "ai/setups.json",
                   [&](const engine::JsonReader& json) { ReadAISetups(json, db_, kRaces, out); }),
              GetParam().message);
}

TEST_F(SetupsFileTest, EachSetupKeepsItsCarsNameAndLook) {
    ListOfAISetups out;
    // Stops the test when the load fails, since the lines below dereference what GetSetup returns.
    ASSERT_EQ(Load(kGoodSetups, "{}", "ai/setups.json",
                   [&](const engine::JsonReader& json) { ReadAISetups(json, db_, kRaces, out); }),
              "");
    EXPECT_EQ(out.GetSetup(1)->name, "POLICE");
    // Compares addresses: the setup must point to the database's own look, not to an equal copy.
    EXPECT_EQ(out.GetSetup(1)->look, db_.Find<CarLook>("police"));
    EXPECT_EQ(out.GetSetup(2)->name, "RIVAL");
    EXPECT_EQ(out.GetSetup(2)->look, db_.Find<CarLook>("sports"));
}

// A raceId beyond the two races, such as 9, is allowed, and order does not matter. Several cases
// list only race 1 with a faulty member, yet expect that member's error and not the missing race
// 2, so entries must be checked before the list is searched for gaps. Control characters in a name
// come back escaped, which keeps the error on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, SetupsFileTest,
    ::testing::Values(
        ReaderCase{"the good file", "{}", ""},
        ReaderCase{"extra race and any order", R"({"aiSetups": [
                     {"raceId": 2, "aiSettings": "driver", "drivertrainSettings": "car",
                      "name": "B", "look": "police"},
                     {"raceId": 9, "aiSettings": "driver", "drivertrainSettings": "car",
                      "name": "C", "look": "police"},
                     {"raceId": 1, "aiSettings": "driver", "drivertrainSettings": "car",
                      "name": "A", "look": "police"}]})",
                   ""},
        ReaderCase{"no setups", R"({"aiSetups": []})",
                   "ai/setups.json: $.aiSetups: has no setup with raceId 1 (every race from 1 to "
                   "2 needs one)"},
        ReaderCase{"a race without one", R"({"aiSetups": [
                     {"raceId": 1, "aiSettings": "driver", "drivertrainSettings": "car",
                      "name": "A", "look": "police"}]})",
                   "ai/setups.json: $.aiSetups: has no setup with raceId 2 (every race from 1 to "
                   "2 needs one)"},
        ReaderCase{"misspelt list", R"({"aiSetup": []})",
                   "ai/setups.json: $: unknown member \"aiSetup\" (known: aiSetups)"},
        ReaderCase{"misspelt setup member", R"({"aiSetups": [{"raceId": 1, "aiSettings": "driver",
                     "drivertrainSettings": "car", "reactoin": 1}]})",
                   "ai/setups.json: $.aiSetups[0]: unknown member \"reactoin\" (known: raceId, "
                   "aiSettings, drivertrainSettings, name, look)"},
        ReaderCase{"control characters in a name",
                   R"({"aiSetups": [{"raceId": 1, "aiSettings": "dri\nver\u001b[0m",
                     "drivertrainSettings": "car"}]})",
                   "ai/setups.json: $.aiSetups[0].aiSettings: no AISettings named "
                   "\"dri\\nver\\u001b[0m\""},
        ReaderCase{"an unknown look", R"({"aiSetups": [{"raceId": 1, "aiSettings": "driver",
                     "drivertrainSettings": "car", "name": "POLICE", "look": "sedan"},
                     {"raceId": 2, "aiSettings": "driver", "drivertrainSettings": "car",
                     "name": "RIVAL", "look": "sports"}]})",
                   "ai/setups.json: $.aiSetups[0].look: no car look named \"sedan\" (known: "
                   "police, sports)"},
        ReaderCase{"no name", R"({"aiSetups": [{"raceId": 1, "aiSettings": "driver",
                     "drivertrainSettings": "car", "look": "police"}]})",
                   "ai/setups.json: $.aiSetups[0].name: missing member"},
        ReaderCase{"an empty name", R"({"aiSetups": [{"raceId": 1, "aiSettings": "driver",
                     "drivertrainSettings": "car", "name": "", "look": "police"}]})",
                   "ai/setups.json: $.aiSetups[0].name: must not be empty: the results show it"},
        ReaderCase{"no look", R"({"aiSetups": [{"raceId": 1, "aiSettings": "driver",
                     "drivertrainSettings": "car", "name": "POLICE"}]})",
                   "ai/setups.json: $.aiSetups[0].look: missing member"}),
    redline_testing::PrintedName());

// The same known names as the setups.
class PlayerCarsFileTest : public SetupsFileTest {};

TEST_P(PlayerCarsFileTest, ACarNamesAKnownDrivetrainAndLook) {
    // There is no output object: ReadPlayerCars looks names up in the database and adds its cars
    // to the same one.
    EXPECT_EQ(Load(kGoodPlayerCars, GetParam().patch, "cars.json",
                   [&](const engine::JsonReader& json) { ReadPlayerCars(json, db_); }),
              GetParam().message);
}

// Two cases pin how names work across asset types. "car" exists but is a DrivetrainSettings, so as
// a look it is unknown: lookup goes by type. "driver" is an AISettings, yet a player car may not
// take the name: a name is used once over all types. In the last case the string replaces the
// whole car object, as a merge patch does with a value that is not an object.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerCarsFileTest,
    ::testing::Values(
        ReaderCase{"the good file", "{}", ""},
        ReaderCase{"an unknown drivetrain", R"({"_playerCar": {"drivetrain": "rocket"}})",
                   "cars.json: $._playerCar.drivetrain: no DrivetrainSettings named \"rocket\""},
        ReaderCase{"an unknown look", R"({"_playerCar": {"look": "muscle"}})",
                   "cars.json: $._playerCar.look: no car look named \"muscle\" (known: police, "
                   "sports)"},
        ReaderCase{"a look of another kind", R"({"_playerCar": {"look": "car"}})",
                   "cars.json: $._playerCar.look: no car look named \"car\" (known: police, "
                   "sports)"},
        ReaderCase{"an empty name", R"({"_playerCar": {"name": ""}})",
                   "cars.json: $._playerCar.name: must not be empty: the results show it"},
        ReaderCase{"a misspelt member", R"({"_playerCar": {"drivetrian": "car"}})",
                   "cars.json: $._playerCar: unknown member \"drivetrian\" (known: name, "
                   "drivetrain, look)"},
        ReaderCase{"a name taken", R"({"driver": {"name": "X", "drivetrain": "car",
                     "look": "police"}})",
                   "cars.json: $.driver: an asset named \"driver\" exists already"},
        ReaderCase{"not an object", R"({"_playerCar": "car"})",
                   "cars.json: $._playerCar: must be an object, not a string"}),
    redline_testing::PrintedName());

TEST_F(PlayerCarsFileTest, TheSlotHoldsWhatTheFileNames) {
    ASSERT_EQ(Load(kGoodPlayerCars, "{}", "cars.json",
                   [&](const engine::JsonReader& json) { ReadPlayerCars(json, db_); }),
              "");
    const auto* car = db_.Find<PlayerCar>("_playerCar");
    // An assertion and not an expectation, because the checks below read through the pointer.
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "YOU");
    EXPECT_EQ(car->drivetrain, db_.Find<DrivetrainSettings>("car"));
    EXPECT_EQ(car->look, db_.Find<CarLook>("sports"));
}

}  // namespace
}  // namespace car
