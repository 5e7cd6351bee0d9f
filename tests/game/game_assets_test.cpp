/*
 * Checks how the game loads its data files: the authored set loads whole, a damaged set stops
 * start-up with one exact error line, and unusual but meaningful data is accepted. The damage
 * cases each work on an AssetsCopy, spoil it through a function from the table and start the
 * program on it through RedlineMain. The remaining tests load straight into an AssetDatabase and
 * look at the objects that result. The expected messages are compared whole, so a change to a
 * message, or to a list of known names inside one, has to be made here too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "car/drivetrain_settings.h"
#include "car/gear_so.h"
#include "car/list_of_ai_setups.h"
#include "desktop/redline_main.h"
#include "engine/assets/json_reader.h"
#include "engine/core/log_capture.h"
#include "framework/float_variable.h"
#include "framework/int_event.h"
#include "game/game_assets.h"
#include "tests/game/assets_copy.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::AssetsCopy;

TEST(GameAssetsTest, TheAuthoredDataLoads) {
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    const auto& player = db.Get<car::DrivetrainSettings>("player");
    EXPECT_EQ(player.gears.size(), 5u);
    // Asserted, unlike its neighbours, so that a drivetrain without a first gear ends the test
    // here.
    ASSERT_NE(player.GetGear(1), nullptr);
    // The launch window runs from x, its lower end, to y.
    EXPECT_LE(player.perfectStartRPMRate.x, player.perfectStartRPMRate.y);
    const auto& setups = db.Get<car::ListOfAISetups>("setups");
    for (int race = 1; race <= 6; ++race) {
        const car::AISetup* setup = setups.GetSetup(race);
        // Asserted because the two lines below read through the pointer.
        ASSERT_NE(setup, nullptr) << "race " << race;
        EXPECT_NE(setup->aiSettings, nullptr);
        EXPECT_NE(setup->drivertrainSettings, nullptr);
    }
    EXPECT_NE(db.Find<car::GearSO>("_currentGear"), nullptr);
    EXPECT_NE(db.Find<framework::IntEvent>("_onCarExitEnviroSetup"), nullptr);
    EXPECT_FLOAT_EQ(db.Get<framework::FloatVariable>("_launchCountdownTime").Value(), 3.0f);
}

struct BrokenCase {
    const char* name;
    // Takes the copy as const: the damage is done to the files on disk, not to the object.
    std::function<void(const AssetsCopy&)> breakIt;
    std::string file;     // relative to the copy
    std::string message;  // after "FILE: "
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenAssetsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAssetsTest, StartUpStopsWithOneLineNamingFileAndMember) {
    const BrokenCase& c = GetParam();
    AssetsCopy copy;
    c.breakIt(copy);
    // Lies inside the copy and does not exist beforehand, so finding it after the run means that
    // start-up wrote something.
    const std::string dataDir = copy.Root() + "/data";  // must stay untouched
    // Kept in a named string so that the pointer put in argv stays valid through the call.
    const std::string assetsArg = copy.Root();
    const char* argv[] = {"redline", "--assets", assetsArg.c_str(), "--data-dir", dataDir.c_str()};
    // In place before the program starts, so that it catches the error line.
    engine::LogCapture capture;
    std::ostringstream out, err;
    EXPECT_EQ(RedlineMain(5, argv, out, err), 1);
    // ElementsAre with one entry also fails on a second error line, so one fault may not set off a
    // trail of others.
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(copy.Path(c.file) + ": " + c.message));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(dataDir)) << "nothing may be written";
}

// Gives the second listed gear, index 1, which messages call $.gears[1]. The return type is
// spelled out as a reference: plain auto would return a copy, and edits made through it would be
// lost.
const auto gear1 = [](json& d) -> json& { return d["gears"][1]; };

// In the messages $ is the top of the JSON document, and list positions count from 0. Each row's
// name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"Unreadable",
                   [](const AssetsCopy& c) {
                       fs::remove(c.Path("drivetrains/player.json"));
                       // The link's target does not exist, so the name is still in the folder but
                       // reading it fails. With the name gone altogether the fault shows up
                       // elsewhere: see PlayersDrivetrainFileGone, where cars.json is blamed.
                       fs::create_symlink(c.Path("nowhere.json"),
                                          c.Path("drivetrains/player.json"));
                   },
                   "drivetrains/player.json", "$: cannot read the file: No such file or directory"},
        BrokenCase{"AFolder",
                   [](const AssetsCopy& c) {
                       // The name stays the same, but a folder now has it. The message has to say
                       // so and not speak of a missing file.
                       fs::remove(c.Path("ai/setups.json"));
                       fs::create_directory(c.Path("ai/setups.json"));
                   },
                   "ai/setups.json", "$: is a folder, not a file"},
        BrokenCase{"MissingFile", [](const AssetsCopy& c) { fs::remove(c.Path("shared.json")); },
                   "shared.json", "$: cannot read the file: No such file or directory"},
        BrokenCase{
            "NotJson",
            [](const AssetsCopy& c) { c.WriteText("ai/setups.json", "{\"aiSetups\": [,]}"); },
            "ai/setups.json",
            "$: not valid JSON: parse error at line 1, column 15: syntax error while parsing "
            "value - unexpected ','; expected '[', '{', or a literal"},
        BrokenCase{"MissingMember",
                   [](const AssetsCopy& c) {
                       // The message gives the path where the member should have been, though
                       // nothing is there any more.
                       c.Edit("drivetrains/player.json",
                              [](json& d) { gear1(d).erase("acceleration"); });
                   },
                   "drivetrains/player.json", "$.gears[1].acceleration: missing member"},
        BrokenCase{"WrongType",
                   [](const AssetsCopy& c) {
                       c.Edit("ai/settings/driver_race3.json",
                              [](json& d) { d["perfectGearChance_max"] = "high"; });
                   },
                   "ai/settings/driver_race3.json",
                   "$.perfectGearChance_max: must be a number, not a string"},
        BrokenCase{"UnknownAsset",
                   [](const AssetsCopy& c) {
                       // The name is a valid string, so the fault appears when it is looked up
                       // among the loaded drivetrains. The message names the file that refers to
                       // it.
                       c.Edit("ai/setups.json",
                              [](json& d) { d["aiSetups"][4]["drivertrainSettings"] = "rocket"; });
                   },
                   "ai/setups.json",
                   "$.aiSetups[4].drivertrainSettings: no DrivetrainSettings named \"rocket\""},
        BrokenCase{"MaxSpeedNotAboveMinSpeed",
                   [](const AssetsCopy& c) {
                       // Both speeds become 35, the number in the message. Equal speeds are the
                       // edge of the rule: maxSpeed has to be strictly greater.
                       c.Edit("drivetrains/opponent_race2.json",
                              [](json& d) { gear1(d)["maxSpeed"] = gear1(d)["minSpeed"]; });
                   },
                   "drivetrains/opponent_race2.json",
                   "$.gears[1].maxSpeed: must be above minSpeed (35)"},
        BrokenCase{"UnknownSharedKind",
                   [](const AssetsCopy& c) {
                       // Close to two known kinds, FloatEvent and FloatVariable, but a kind has to
                       // match in full.
                       c.Edit("shared.json",
                              [](json& d) { d["assets"]["_carSpeed"]["kind"] = "Float"; });
                   },
                   "shared.json",
                   "$.assets._carSpeed.kind: unknown kind \"Float\" (known: GameEvent, BoolEvent, "
                   "FloatEvent, IntEvent, StringEvent, String_StringEvent, GearSO, RaceResults, "
                   "RaceSlips, AudioClip, "
                   "BoolVariable, FloatVariable, IntVariable, Vector2Variable, Vector3Variable, "
                   "Vector2IntVariable, ColorVariable)"},
        BrokenCase{
            "NoSetups",
            [](const AssetsCopy& c) { c.WriteText("ai/setups.json", R"({"aiSetups": []})"); },
            "ai/setups.json",
            "$.aiSetups: has no setup with raceId 1 (every race from 1 to 6 needs one)"},
        BrokenCase{"RaceWithoutSetup",
                   [](const AssetsCopy& c) {
                       // The fourth setup now claims race 3, which leaves race 4 with none. Two
                       // setups for race 3 are no fault in themselves, so the message is about
                       // race 4.
                       c.Edit("ai/setups.json", [](json& d) { d["aiSetups"][3]["raceId"] = 3; });
                   },
                   "ai/setups.json",
                   "$.aiSetups: has no setup with raceId 4 (every race from 1 to 6 needs one)"},
        BrokenCase{"MisspeltSetupMember",
                   [](const AssetsCopy& c) {
                       // Adds a member and leaves the others as they were, so the unknown name is
                       // the one fault to report.
                       c.Edit("ai/setups.json",
                              [](json& d) { d["aiSetups"][0]["reactoin"] = 0.5; });
                   },
                   "ai/setups.json",
                   "$.aiSetups[0]: unknown member \"reactoin\" (known: raceId, aiSettings, "
                   "drivertrainSettings, name, look)"},
        BrokenCase{"UnknownOpponentLook",
                   [](const AssetsCopy& c) {
                       c.Edit("ai/setups.json", [](json& d) { d["aiSetups"][2]["look"] = "van"; });
                   },
                   "ai/setups.json",
                   "$.aiSetups[2].look: no car look named \"van\" (known: police, sports, muscle, "
                   "coupe, pickup, roadster)"},
        BrokenCase{"OpponentWithoutAName",
                   [](const AssetsCopy& c) {
                       c.Edit("ai/setups.json", [](json& d) { d["aiSetups"][5].erase("name"); });
                   },
                   "ai/setups.json", "$.aiSetups[5].name: missing member"},
        BrokenCase{"UnknownDrivetrainOfThePlayersCar",
                   [](const AssetsCopy& c) {
                       // The name follows the pattern of the real drivetrains, but none is loaded
                       // under it.
                       c.Edit("cars.json",
                              [](json& d) { d["_playerCar"]["drivetrain"] = "opponent_race9"; });
                   },
                   "cars.json",
                   "$._playerCar.drivetrain: no DrivetrainSettings named \"opponent_race9\""},
        BrokenCase{"PlayersDrivetrainFileGone",
                   [](const AssetsCopy& c) { fs::remove(c.Path("drivetrains/player.json")); },
                   "cars.json", "$._playerCar.drivetrain: no DrivetrainSettings named \"player\""},
        BrokenCase{"UnknownLookOfThePlayersCar",
                   [](const AssetsCopy& c) {
                       // A look called "sports" exists; the capital is enough to make the name
                       // unknown.
                       c.Edit("cars.json", [](json& d) { d["_playerCar"]["look"] = "Sports"; });
                   },
                   "cars.json",
                   "$._playerCar.look: no car look named \"Sports\" (known: police, sports, "
                   "muscle, coupe, pickup, roadster)"},
        BrokenCase{"DrivetrainNamedLikeALook",
                   [](const AssetsCopy& c) {
                       // The content is a copy of a drivetrain that loads, so the file's name is
                       // all that can be refused. The asset takes its name from the file, without
                       // the extension.
                       fs::copy_file(c.Path("drivetrains/opponent_race1.json"),
                                     c.Path("drivetrains/police.json"));
                   },
                   "drivetrains/police.json",
                   "$: an asset may not be named \"police\", the name of a car look"},
        BrokenCase{"NoCarsFile", [](const AssetsCopy& c) { fs::remove(c.Path("cars.json")); },
                   "cars.json", "$: cannot read the file: No such file or directory"},
        BrokenCase{"HugeNumber",
                   [](const AssetsCopy& c) {
                       json d = c.Read("drivetrains/player.json");
                       // A double cannot hold 1e400, so the number has to be put in as text.
                       // 12345.5 marks the place: it is written out with the same 7 characters,
                       // which are then replaced. The mark must not occur earlier in the file, as
                       // find stops at the first match.
                       d["gears"][2]["gearPerfectChangeRange"]["x"] = 12345.5;
                       std::string text = d.dump(2);
                       text.replace(text.find("12345.5"), 7, "1e400");
                       c.WriteText("drivetrains/player.json", text);
                   },
                   "drivetrains/player.json",
                   "$.gears[2].gearPerfectChangeRange.x: must be a finite number, not 1e400"},
        BrokenCase{"StartDelayThatNeverEnds",
                   [](const AssetsCopy& c) {
                       // A finite number of the right type, so it is the limit of 10 seconds that
                       // refuses it.
                       c.Edit("ai/settings/driver_race2.json",
                              [](json& d) { d["startReactionDelay_max"] = 2147483648.0; });
                   },
                   "ai/settings/driver_race2.json",
                   "$.startReactionDelay_max: must be at most 10 seconds, not 2147483648.0"},
        BrokenCase{"GapInGearIds",
                   [](const AssetsCopy& c) {
                       // With 5 gears the ids have to be 1 to 5. Changing the third one to 7
                       // breaks the range and leaves a gap at the same time.
                       c.Edit("drivetrains/player.json",
                              [](json& d) { d["gears"][2]["gearId"] = 7; });
                   },
                   "drivetrains/player.json",
                   "$.gears[2].gearId: must be from 1 to 5 (gear ids count from 1 and run on "
                   "without a gap over the 5 gears), not 7"},
        BrokenCase{"SelfLoopingEventNode",
                   [](const AssetsCopy& c) {
                       // Links leaving buy_engine are turned back to it. An event node passes the
                       // dialogue on without waiting for the player, so following it would not
                       // end. The node is the fifth listed, hence $.nodes[4].
                       c.Edit("dialogue/graphs/dialogue_mechanic.json", [](json& d) {
                           for (json& link : d["connections"])
                               if (link["from"]["node"] == "buy_engine")
                                   link["to"]["node"] = "buy_engine";
                       });
                   },
                   "dialogue/graphs/dialogue_mechanic.json",
                   "$.nodes[4]: event nodes pass the dialogue on in a loop that never waits for "
                   "the player: \"buy_engine\" -> \"buy_engine\""},
        BrokenCase{"MisspeltConnections",
                   [](const AssetsCopy& c) {
                       c.Edit("dialogue/graphs/dialogue_mechanic.json", [](json& d) {
                           // The links are kept under the misspelt name. The required member is
                           // then missing too, but the message reports the unknown name, which
                           // points to the actual slip.
                           d["conections"] = d["connections"];
                           d.erase("connections");
                       });
                   },
                   "dialogue/graphs/dialogue_mechanic.json",
                   "$: unknown member \"conections\" (known: nodes, connections)"},
        BrokenCase{
            "ControlCharactersInAKind",
            [](const AssetsCopy& c) {
                c.Edit("shared.json", [](json& d) {
                    d["assets"]["_carSpeed"]["kind"] = "Float\n\x1b[31mVariable";
                });
            },
            "shared.json",
            "$.assets._carSpeed.kind: unknown kind \"Float\\n\\u001b[31mVariable\" (known: "
            "GameEvent, BoolEvent, FloatEvent, IntEvent, StringEvent, String_StringEvent, "
            "GearSO, RaceResults, RaceSlips, AudioClip, BoolVariable, FloatVariable, IntVariable, "
            "Vector2Variable, Vector3Variable, Vector2IntVariable, ColorVariable)"},
        BrokenCase{"MisspeltSharedMember",
                   [](const AssetsCopy& c) {
                       // The real member is loop. Were the unknown name passed over, the sound
                       // would load with the setting silently ignored.
                       c.Edit("shared.json",
                              [](json& d) { d["assets"]["engine_idle"]["looping"] = true; });
                   },
                   "shared.json",
                   "$.assets.engine_idle: unknown member \"looping\" (known: kind, length, loop)"},
        BrokenCase{"RaceIdThatTheStageHasNot",
                   [](const AssetsCopy& c) {
                       // A whole number of the right type, but the races run from 1 to 6.
                       c.Edit("shared.json",
                              [](json& d) { d["assets"]["_currentRaceId"]["startValue"] = 9; });
                   },
                   "shared.json",
                   "$.assets._currentRaceId.startValue: must be a race of every stage, from 1 to "
                   "6, not 9"},
        BrokenCase{"CountdownThatNeverEnds",
                   [](const AssetsCopy& c) {
                       c.Edit("shared.json", [](json& d) {
                           // Written as 1e9, but the message shows the number as it was read,
                           // 1000000000.0.
                           d["assets"]["_launchCountdownTime"]["startValue"] = 1e9;
                       });
                   },
                   "shared.json",
                   "$.assets._launchCountdownTime.startValue: must be at most 10 seconds, not "
                   "1000000000.0"},
        BrokenCase{"VariableWithoutStartValue",
                   [](const AssetsCopy& c) {
                       // A variable gets no default start value; leaving it out is an error.
                       c.Edit("shared.json",
                              [](json& d) { d["assets"]["_currentRaceId"].erase("startValue"); });
                   },
                   "shared.json", "$.assets._currentRaceId.startValue: missing member"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OddButMeaningfulDataTest, TwoSetupsForOneRaceAreAcceptedAndTheFirstCounts) {
    AssetsCopy copy;
    // Appends a copy of the first setup, so six become seven, and the first and last share a
    // raceId.
    copy.Edit("ai/setups.json", [](json& d) { d["aiSetups"].push_back(d["aiSetups"][0]); });
    engine::AssetDatabase db;
    LoadGameAssets(db, copy.Root());
    const auto& setups = db.Get<car::ListOfAISetups>("setups");
    EXPECT_EQ(setups.aiSetups.size(), 7u);
    // Compares addresses, because the two setups have equal content and comparing values could not
    // tell which one was returned.
    EXPECT_EQ(setups.GetSetup(1), &setups.aiSetups[0]);
}

TEST(OddButMeaningfulDataTest, GearsMayBeListedOutOfIdOrder) {
    AssetsCopy copy;
    // The ids now stand in the order 4, 2, 3, 1, 5. They still run from 1 to 5 without a gap, so
    // the file is valid.
    copy.Edit("drivetrains/player.json", [](json& d) { std::swap(d["gears"][0], d["gears"][3]); });
    engine::AssetDatabase db;
    LoadGameAssets(db, copy.Root());
    const auto& player = db.Get<car::DrivetrainSettings>("player");
    // Gears are found by id, not by position: gear 1 is now at index 3, and the gear after it is
    // id 2 at index 1. Stepping on by position would give index 4, the fifth gear.
    EXPECT_EQ(player.GetGear(1), &player.gears[3]);
    EXPECT_EQ(player.GetNextGear(player.gears[3]), &player.gears[1]);
}

}  // namespace
}  // namespace game
