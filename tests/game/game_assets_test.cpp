#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "car/drivetrain_settings.h"
#include "car/gear_so.h"
#include "car/list_of_ai_setups.h"
#include "engine/assets/json_reader.h"
#include "engine/core/log_capture.h"
#include "framework/float_variable.h"
#include "framework/int_event.h"
#include "game/game_assets.h"
#include "game/redline_main.h"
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
    ASSERT_NE(player.GetGear(1), nullptr);
    EXPECT_LE(player.perfectStartRPMRate.x, player.perfectStartRPMRate.y);
    const auto& setups = db.Get<car::ListOfAISetups>("setups");
    for (int race = 1; race <= 6; ++race) {
        const car::AISetup* setup = setups.GetSetup(race);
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
    const std::string dataDir = copy.Root() + "/data";  // must stay untouched
    const std::string assetsArg = copy.Root();
    const char* argv[] = {"redline", "--assets", assetsArg.c_str(), "--data-dir", dataDir.c_str()};
    engine::LogCapture capture;
    std::ostringstream out, err;
    EXPECT_EQ(RedlineMain(5, argv, out, err), 1);
    EXPECT_THAT(capture.Texts(engine::LogLevel::Error),
                ::testing::ElementsAre(copy.Path(c.file) + ": " + c.message));
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(dataDir)) << "nothing may be written";
}

const auto gear1 = [](json& d) -> json& { return d["gears"][1]; };

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAssetsTest,
    ::testing::Values(
        BrokenCase{"Unreadable",
                   [](const AssetsCopy& c) {
                       fs::remove(c.Path("drivetrains/player.json"));
                       fs::create_symlink(c.Path("nowhere.json"),
                                          c.Path("drivetrains/player.json"));
                   },
                   "drivetrains/player.json", "$: cannot read the file: No such file or directory"},
        BrokenCase{"AFolder",
                   [](const AssetsCopy& c) {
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
                       c.Edit("ai/setups.json",
                              [](json& d) { d["aiSetups"][4]["drivertrainSettings"] = "rocket"; });
                   },
                   "ai/setups.json",
                   "$.aiSetups[4].drivertrainSettings: no DrivetrainSettings named \"rocket\""},
        BrokenCase{"MaxSpeedNotAboveMinSpeed",
                   [](const AssetsCopy& c) {
                       c.Edit("drivetrains/opponent_race2.json",
                              [](json& d) { gear1(d)["maxSpeed"] = gear1(d)["minSpeed"]; });
                   },
                   "drivetrains/opponent_race2.json",
                   "$.gears[1].maxSpeed: must be above minSpeed (35)"},
        BrokenCase{"UnknownSharedKind",
                   [](const AssetsCopy& c) {
                       c.Edit("shared.json",
                              [](json& d) { d["assets"]["_carSpeed"]["kind"] = "Float"; });
                   },
                   "shared.json",
                   "$.assets._carSpeed.kind: unknown kind \"Float\" (known: GameEvent, BoolEvent, "
                   "FloatEvent, IntEvent, StringEvent, String_StringEvent, GearSO, RaceResults, "
                   "RaceSlips, AudioClip, "
                   "BoolVariable, FloatVariable, IntVariable, Vector2Variable, Vector3Variable, "
                   "Vector2IntVariable, ColorVariable)"},
        BrokenCase{"VariableWithoutStartValue",
                   [](const AssetsCopy& c) {
                       c.Edit("shared.json",
                              [](json& d) { d["assets"]["_currentRaceId"].erase("startValue"); });
                   },
                   "shared.json", "$.assets._currentRaceId.startValue: missing member"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OddButMeaningfulDataTest, GapsInGearIdsAndDoubleSetupsAreAccepted) {
    AssetsCopy copy;
    copy.Edit("drivetrains/player.json", [](json& d) { d["gears"][2]["gearId"] = 7; });
    copy.Edit("ai/setups.json", [](json& d) { d["aiSetups"].push_back(d["aiSetups"][0]); });
    engine::AssetDatabase db;
    LoadGameAssets(db, copy.Root());
    const auto& player = db.Get<car::DrivetrainSettings>("player");
    EXPECT_FALSE(player.IsNextGearAvailable(*player.GetGear(2)));
    const auto& setups = db.Get<car::ListOfAISetups>("setups");
    EXPECT_EQ(setups.aiSetups.size(), 7u);
    EXPECT_EQ(setups.GetSetup(1), &setups.aiSetups[0]);
}

}  // namespace
}  // namespace game
