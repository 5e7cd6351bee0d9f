// What the game takes from the shared data is checked when the data is loaded: a run is refused
// with one line, before any scene runs, or it goes on without a missing sound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/redline_main.h"
#include "engine/core/log_capture.h"
#include "tests/game/assets_copy.h"
#include "tests/game/race_one_tour.h"
#include "tests/param_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::AssetsCopy;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

// What one run leaves behind. The text written to the error stream is not kept; the tests read the
// captured log lines instead.
struct RunLog {
    int status;
    std::string out;
    std::vector<std::string> log;  // "level: text", as standard error shows them
};

// Runs the whole program inside the test process. The arguments are taken by value so that the
// program name can be put in front of them.
RunLog Redline(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    // These pointers lead into the strings of args, which must not change or grow from here until
    // the run is over.
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // The capture lives only for this call, so each result holds the lines of its own run even
    // when a test makes several.
    engine::LogCapture log;
    const int status = RedlineMain(static_cast<int>(argv.size()), argv.data(), out, err);
    RunLog run{status, out.str(), {}};
    for (const auto& line : log.Lines())
        run.log.push_back(std::string(engine::LogLevelName(line.level)) + ": " + line.text);
    return run;
}

// A finger that picks race 1 in the menu, closes its hint card and drives it to the finish, from
// the menu's music through the engine sound and every backfire.
constexpr const char* kMenuToFinish = testing::kRaceOneWin;

// The kind decides which outcome the test expects when the asset is gone: a refusal, or a warning
// for a sound.
struct SharedAsset {
    std::string name;
    std::string kind;
};

void PrintTo(const SharedAsset& a, std::ostream* os) {
    *os << a.name;
}

// Every asset the shipped shared.json holds, so that a new one is covered as soon as it is added.
std::vector<SharedAsset> ShippedSharedAssets() {
    // This reads the shipped file, not a copy, and runs while GoogleTest registers the suite. A
    // file that cannot be parsed therefore throws before any test starts.
    std::ifstream in(std::string(REDLINE_TEST_ASSETS) + "/shared.json");
    const json shared = json::parse(in);
    std::vector<SharedAsset> assets;
    // Reading through a const json does not add a missing key, so each entry must already have its
    // kind.
    for (const auto& [name, entry] : shared["assets"].items())
        assets.push_back({name, entry["kind"].get<std::string>()});
    return assets;
}

class WithoutASharedAsset : public ::testing::TestWithParam<SharedAsset> {};

// Takes one of three paths. An asset named by data loaded later is refused at that file, another
// asset that is not a sound is refused at shared.json, and a missing sound lets a whole race run
// with a single warning.
TEST_P(WithoutASharedAsset, IsRefusedAtLoadWithOneLineUnlessItIsASound) {
    const SharedAsset& asset = GetParam();
    AssetsCopy copy;
    copy.Edit("shared.json", [&](json& d) { d["assets"].erase(asset.name); });
    // Only the path is made here. The folder must still be absent after a refused run, which is
    // the sign that nothing got as far as saving.
    const std::string data = copy.Path("data");
    // The part of the line common to errors and warnings, up to the user of the asset. For
    // engine_loop it ends: shared.json has no asset "engine_loop" for, and a space.
    const std::string lead = copy.Path("shared.json") + " has no asset \"" + asset.name + "\" for ";
    // Assets that the data loaded after shared.json names are refused by its reader, at the member
    // that names them.
    const std::map<std::string, std::string> namedByData = {
        {"_onPerfectStart",
         "quests/jobs.json: $.tasks.task_perfect_starts._onTaskUpdateEvent: no GameEvent named"},
        {"_onPerfectShift",
         "quests/jobs.json: $.tasks.task_perfect_shifts._onTaskUpdateEvent: no GameEvent named"},
        {"_onWinByHalfSecond",
         "quests/jobs.json: $.tasks.task_clear_win._onTaskUpdateEvent: no GameEvent named"},
        {"_upgradeBought",
         "dialogue/graphs/dialogue_mechanic.json: $.nodes[7].fields.condition: no asset of the "
         "right kind is named"},
        {"_upgradeAtTop",
         "dialogue/graphs/dialogue_mechanic.json: $.nodes[9].fields.condition: no asset of the "
         "right kind is named"},
    };
    // Looked up before the kind is considered, because these assets are not sounds either and
    // would otherwise be expected to fail with the shared.json line.
    if (const auto named = namedByData.find(asset.name); named != namedByData.end()) {
        const RunLog run = Redline({"sim", "--assets", copy.Root(), "--data-dir", data});
        EXPECT_EQ(run.status, 1);
        ASSERT_THAT(run.log, SizeIs(1));
        // Path puts the copy's folder in front of the whole entry, message included. That works
        // because each entry begins with a relative file path.
        EXPECT_EQ(run.log[0], "error: " + copy.Path(named->second) + " \"" + asset.name + "\"");
        EXPECT_FALSE(fs::exists(data)) << "refused before anything ran";
        return;
    }
    if (asset.kind != "AudioClip") {
        const RunLog run = Redline({"sim", "--assets", copy.Root(), "--data-dir", data});
        EXPECT_EQ(run.status, 1);
        ASSERT_THAT(run.log, SizeIs(1));
        EXPECT_THAT(run.log[0], StartsWith("error: " + lead));
        // Seven is the length of "error: ", so the line must go on after the lead and say who
        // needs the asset.
        EXPECT_GT(run.log[0].size(), lead.size() + 7) << "names who needs it";
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(data)) << "refused before anything ran";
        return;
    }
    const std::string input = copy.Path("finger.txt");
    // The unnamed stream closes at the end of this statement, so the script is completely written
    // before the run reads it.
    std::ofstream(input) << kMenuToFinish;
    // The run must last long enough for the scripted finger to finish the race, or the checks on
    // the output below fail.
    const RunLog run = Redline({"play", "--headless", "--assets", copy.Root(), "--data-dir", data,
                                "--seed", "3", "--exit-after", "22.5", "--input", input});
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> told;
    // A run that plays normally logs info lines too; what is left after dropping them must be the
    // one warning about the sound.
    for (const std::string& line : run.log)
        if (!line.starts_with("info: ")) told.push_back(line);
    ASSERT_THAT(told, SizeIs(1));
    EXPECT_THAT(told[0], StartsWith("warning: " + lead));
    EXPECT_THAT(told[0], ::testing::EndsWith("; it stays silent"));
    EXPECT_THAT(run.out, HasSubstr("race 1, YOU "));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("not finished")));
}

INSTANTIATE_TEST_SUITE_P(EveryShippedName, WithoutASharedAsset,
                         ::testing::ValuesIn(ShippedSharedAssets()),
                         redline_testing::PrintedName());

// One way to break a copy of the assets and the exact line it must produce. The rest is joined
// straight to the path, so it starts with its own space or colon.
struct NeedCase {
    const char* name;
    std::function<void(const AssetsCopy&)> breakIt;
    std::string file;  // relative to the copy
    std::string rest;  // the line after the file's path
};

void PrintTo(const NeedCase& c, std::ostream* os) {
    *os << c.name;
}

// Returns the breaking step instead of doing it, so that the table can hold it until a copy
// exists. The name is kept as a pointer, so pass a string literal.
const auto withoutShared = [](const char* name) {
    return [name](const AssetsCopy& c) {
        c.Edit("shared.json", [name](json& d) { d["assets"].erase(name); });
    };
};
// Replaces the whole entry under the same name: the asset is still found, but as the wrong kind,
// which gives the "is a ... but ... takes a ..." form of the line.
const auto retyped = [](const char* name, json entry) {
    return [name, entry](const AssetsCopy& c) {
        c.Edit("shared.json", [name, entry](json& d) { d["assets"][name] = entry; });
    };
};

class UnmetNeed : public ::testing::TestWithParam<NeedCase> {};

TEST_P(UnmetNeed, TheLineNamesTheFileTheAssetAndWhoNeedsIt) {
    AssetsCopy copy;
    GetParam().breakIt(copy);
    const RunLog run = Redline({"sim", "--assets", copy.Root(), "--data-dir", copy.Path("data")});
    EXPECT_EQ(run.status, 1);
    // The match is exact and allows one line only, so a refused run may not log even an info line
    // before the error.
    EXPECT_THAT(run.log, ElementsAre("error: " + copy.Path(GetParam().file) + GetParam().rest));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnmetNeed,
    ::testing::Values(
        // Named in the first of the stages' gameplay scenes by name, which all take it.
        NeedCase{"a field of a gameplay component", withoutShared("_carSpeed"), "shared.json",
                 " has no asset \"_carSpeed\" for CarController.carSpeed on PlayerCar in "
                 "MAIN_Scene_HARBOUR"},
        NeedCase{"a field of a menu component", withoutShared("_stageSelected"), "shared.json",
                 " has no asset \"_stageSelected\" for UI_SelectStage._stageSelected on "
                 "MenuCanvas/StagePanel in MENU_Scene"},
        NeedCase{"a scene builder's lookup", withoutShared("_onUpshift"), "shared.json",
                 " has no asset \"_onUpshift\" for the race screen's upshift button"},
        NeedCase{"a field of another kind",
                 retyped("_carSpeed", {{"kind", "IntVariable"}, {"startValue", 0}}), "shared.json",
                 ": \"_carSpeed\" is a IntVariable, but CarController.carSpeed on PlayerCar in "
                 "MAIN_Scene_HARBOUR takes a FloatVariable"},
        NeedCase{"a lookup of another kind", retyped("_onUpshift", {{"kind", "GearSO"}}),
                 "shared.json",
                 ": \"_onUpshift\" is a GearSO, but the race screen's upshift button takes a "
                 "GameEvent"},
        NeedCase{"a sound of another kind", retyped("engine_loop", {{"kind", "GameEvent"}}),
                 "shared.json",
                 ": \"engine_loop\" is a GameEvent, but the player car's engine sound takes a "
                 "AudioClip"},
        NeedCase{"the player's car",
                 [](const AssetsCopy& c) { c.Write("cars.json", json::object()); }, "cars.json",
                 " has no asset \"_playerCar\" for the player's car: its name, look and dial "
                 "marks"},
        NeedCase{"the workshop's dialogue",
                 [](const AssetsCopy& c) {
                     // Here the file itself is gone, and the line still names the path where it
                     // would have been.
                     fs::remove(c.Path("dialogue/graphs/dialogue_mechanic.json"));
                 },
                 "dialogue/graphs/dialogue_mechanic.json",
                 " has no asset \"dialogue_mechanic\" for the workshop"}),
    redline_testing::PrintedName());

struct CommandCase {
    std::vector<std::string> args;  // kReplayFile and kDataDir stand for the test's own
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    // Prints the arguments as they stand in the table, before the test's own paths are put in, so
    // a case reads the same on every run.
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

// Also the recording's file name inside the copy. Arguments are compared with these two by their
// text, so a table entry must match the whole word to be replaced.
constexpr const char* kReplayFile = "race.rlr";
constexpr const char* kDataDir = "DATA";

class EveryCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EveryCommand, RefusesTheDataBeforeAnySceneRuns) {
    AssetsCopy copy;
    const std::string data = copy.Path("data");
    // Recorded with the whole data: a replay is read before the data is loaded.
    const std::string replay = copy.Path(kReplayFile);
    // The recording gets a data folder of its own. Sharing the other one would leave it on disk
    // and spoil the last check.
    ASSERT_EQ(Redline({"sim", "--assets", copy.Root(), "--data-dir", copy.Path("recording"),
                       "--record", replay})
                  .status,
              0);
    // The first call makes the breaking step and the second applies it. It has to come after the
    // recording, which would otherwise be refused as well.
    withoutShared("_onThrottleButtonPressed")(copy);
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args) {
        if (a == kReplayFile) a = replay;
        if (a == kDataDir) a = data;
    }
    // Added at the end for each command alike, which also suits the case that starts with an
    // option and has no command word.
    args.insert(args.end(), {"--assets", copy.Root()});
    const RunLog run = Redline(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.log, ElementsAre("error: " + copy.Path("shared.json") +
                                     " has no asset \"_onThrottleButtonPressed\" for the race "
                                     "screen's throttle button"));
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(data));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryCommand,
    ::testing::Values(CommandCase{{"sim", "--data-dir", kDataDir}},
                      CommandCase{{"play", "--headless", "--data-dir", kDataDir}},
                      CommandCase{{"play", "--data-dir", kDataDir}},
                      CommandCase{{"--data-dir", kDataDir}}, CommandCase{{"replay", kReplayFile}},
                      CommandCase{{"replay", kReplayFile, "--verify"}},
                      CommandCase{{"balance", "--seeds", "1", "--races", "1"}}),
    redline_testing::PrintedName());

// The baseline for the cases above: a warning from the unbroken data would also turn up in the
// missing-sound runs, where exactly one is allowed.
TEST(AssetNeedsTest, TheShippedDataLoadsWithoutAWarning) {
    AssetsCopy copy;
    const RunLog run = Redline({"sim", "--assets", copy.Root(), "--data-dir", copy.Path("data")});
    EXPECT_EQ(run.status, 0);
    for (const std::string& line : run.log) EXPECT_THAT(line, StartsWith("info: "));
}

}  // namespace
}  // namespace game
