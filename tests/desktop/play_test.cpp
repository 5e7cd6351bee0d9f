/*
 * Plays the game headless, with taps read from an input file, and checks what a run leaves behind:
 * its standard output, the captured log, the save file and redline.log. Play calls RedlineMain
 * inside the test process with a fixed seed and gathers the results. PlayTest gives each test an
 * empty folder for input files and game data; that folder lasts for the whole test, so a second
 * call of Play finds what the first one saved. The table at the end covers runs that are refused
 * with status 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/redline_main.h"
#include "engine/core/log_capture.h"
#include "engine/core/log_file.h"
#include "game/run_heading.h"
#include "tests/game/race_one_tour.h"
#include "tests/param_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainerEq;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kAssets = REDLINE_TEST_ASSETS;
// How each run's part of a log file starts.
const std::string kHeading = std::string("info: redline ") + kVersion + ", run started ";

// Unlike the struct of the same name in redline_run.h, this one splits standard output into lines
// and keeps the log's messages by level.
struct Outcome {
    int status;
    std::vector<std::string> out;  // lines
    std::string err;
    // Messages without their level: "play: seed 3" here is "info: play: seed 3" in redline.log.
    std::vector<std::string> infos;
    std::vector<std::string> warnings = {};
};

// Runs "redline play --headless ..." with the test's own assets, recording the log.
Outcome Play(std::vector<std::string> args) {
    // The fixed options go in front and the test's own follow. Play({"--exit-after", "1"}) runs
    // "redline play --headless --assets DIR --seed 3 --exit-after 1", with DIR for the assets
    // folder.
    args.insert(args.begin(),
                {"redline", "play", "--headless", "--assets", kAssets, "--seed", "3"});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // Has to exist before RedlineMain starts, or the first lines of the run would be missed, and
    // is read below while it is still alive.
    engine::LogCapture log;
    const int status = RedlineMain(static_cast<int>(argv.size()), argv.data(), out, err);
    // Filled by position, so the order must follow the members of Outcome. The empty braces stand
    // for out, which the loop below fills.
    Outcome o{status,
              {},
              err.str(),
              log.Texts(engine::LogLevel::Info),
              log.Texts(engine::LogLevel::Warning)};
    std::istringstream lines(out.str());
    // The newline that ends the last line adds no empty entry, so the size of out is the number of
    // lines printed.
    for (std::string line; std::getline(lines, line);) o.out.push_back(line);
    return o;
}

class PlayTest : public ::testing::Test {
protected:
    PlayTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests within one process share the name, one after another.
        folder_ = fs::temp_directory_path() / ("redline_play_test_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, for instance after a
        // crash that skipped the destructor.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~PlayTest() override { fs::remove_all(folder_); }

    // Returns the path, ready to be passed after --input. Writing to a name used before replaces
    // the old text, which the tests with loops rely on.
    std::string Input(const std::string& name, const std::string& text) const {
        const std::string path = (folder_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game opens the file.
        std::ofstream(path) << text;
        return path;
    }
    // Only names the folder. A run creates it when needed; a test that wants a file in it
    // beforehand has to create it first.
    std::string Data() const { return (folder_ / "data").string(); }
    // A missing log gives an empty list, as the loop then ends at its first read. Callers check
    // the size before they index.
    std::vector<std::string> DataLog() const {
        std::ifstream file(Data() + "/redline.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }
    std::string SaveFile() const { return Data() + "/userPreferences.dat"; }

    fs::path folder_;
};

// A finger that picks the stage and race 1, closes the hint card half a second into the race (its
// tap lands at 2.05 s), launches in the green, shifts near the top of each gear and goes on to
// the next race. The gameplay scene starts at 1.53 s, so the countdown ends at 7.57 s. Race 2,
// after a win, has no card.
const std::string kWinRaceOneThenNext = std::string(testing::kRaceOneWin) + "22.5 tap NextButton\n";

// Race 2 starts at 22.53 s and the run stops at 24.50 s, so its line must say "not finished". The
// line of race 1 is matched at both ends only, which leaves the winning figures in between open.
TEST_F(PlayTest, TheMenuHandsRaceOneOverAWinUnlocksRaceTwoAndNextStartsIt) {
    const Outcome run = Play({"--data-dir", Data(), "--exit-after", "24.5", "--input",
                              Input("win.txt", kWinRaceOneThenNext)});
    ASSERT_EQ(run.status, 0) << run.err;
    // Stops here if a line is missing, since the checks below index all four.
    ASSERT_EQ(run.out.size(), 4u) << ::testing::PrintToString(run.out);
    EXPECT_EQ(run.out[0], "scene MENU_Scene from 0.00 s to 1.53 s: race 1 chosen");
    EXPECT_THAT(run.out[1], ::testing::StartsWith(
                                "scene MAIN_Scene_VORDEL from 1.53 s to 22.53 s: race 1, YOU "));
    EXPECT_THAT(run.out[1], ::testing::EndsWith(", won"));
    EXPECT_EQ(run.out[2], "scene MAIN_Scene_VORDEL from 22.53 s to 24.50 s: race 2, not finished");
    EXPECT_EQ(run.out[3], "save file: " + SaveFile());
    // The save is read back as raw text: after the win it must hold state 3 for race 1 and, right
    // after it, state 2 for race 2.
    std::ifstream save(SaveFile());
    std::stringstream bytes;
    bytes << save.rdbuf();
    EXPECT_THAT(
        bytes.str(),
        HasSubstr(R"({"stage_id":1,"race_id":1,"state":3},{"stage_id":1,"race_id":2,"state":2})"));
}

TEST_F(PlayTest, ASecondRunWithTheSameDataShowsRaceOneDoneAndRaceTwoOpen) {
    // The same script as above, but stopped at 22.5 s: race 1 is won and saved, and the scene of
    // race 2, which began at 22.53 s there, is not reached.
    ASSERT_EQ(Play({"--data-dir", Data(), "--exit-after", "22.5", "--input",
                    Input("win.txt", kWinRaceOneThenNext)})
                  .status,
              0);
    // Race 2 is open; race 1, completed, is raced again to better its time.
    for (const int race : {2, 1}) {
        const std::string tap = "RaceButton" + std::to_string(race);
        // Both rounds use the data of the first run. Each stops at 3 s with its race unfinished,
        // so the round for race 2 does not complete it before race 1 is tried.
        const Outcome again =
            Play({"--data-dir", Data(), "--exit-after", "3", "--input",
                  Input("again.txt", "0.5 tap StageCarousel\n1.2 tap " + tap + "\n")});
        ASSERT_EQ(again.status, 0) << again.err;
        const std::string chosen = "race " + std::to_string(race);
        EXPECT_EQ(again.out.front(),
                  "scene MENU_Scene from 0.00 s to 1.53 s: " + chosen + " chosen");
        EXPECT_EQ(again.out[1],
                  "scene MAIN_Scene_VORDEL from 1.53 s to 3.00 s: " + chosen + ", not finished");
    }
}

TEST_F(PlayTest, TheWorkshopDialogueStartsTheQuestAndTheButtonsFinishIt) {
    // The number in an answer's button is the number printed in the dialogue: Answer2 takes "2) A
    // tune-up." and Answer0 takes "0) Yes, tune it up."
    const Outcome run =
        Play({"--scene", "WORKSHOP_Scene", "--data-dir", Data(), "--exit-after", "5", "--input",
              Input("workshop.txt",
                    "0.3 tap TalkButton\n"
                    "0.6 tap ContinueButton\n"
                    "0.9 tap Answer2\n"
                    "1.2 tap ContinueButton\n"
                    "1.5 tap Answer0\n"
                    "2.0 tap ContinueButton\n"
                    "2.5 tap CheckTyreButton\n"
                    "3.0 tap CheckTyreButton\n"
                    "3.5 tap CheckTyreButton\n"
                    "4.0 tap PayButton\n")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.front(),
              "scene WORKSHOP_Scene from 0.00 s to 5.00 s: quest Tune-up: Success, 100%");
    // Leaves out the line with the seed, which does not belong to the quest. Calling rfind with
    // position 0 only tests the start of the line.
    std::vector<std::string> lines;
    for (const std::string& line : run.infos)
        if (line.rfind("play: seed", 0) != 0) lines.push_back(line);
    // What a single tap on CheckTyreButton logs.
    const std::vector<std::string> updated = {
        "Quest: Tune-up Task: Check the tyres has been updated!",
        "Quest: Tune-up has been updated!", "QuestManager.  Quest updated: quest_tuneup"};
    std::vector<std::string> expected = {
        "dialogue: Morning! You've got $0 to spend. What can I do for you?",
        "dialogue answers: 0) Upgrades. 1) Any work going? 2) A tune-up. 3) Just looking. Bye!",
        "dialogue: Your car sounds rough. Want a tune-up before the next race?",
        "dialogue answers: 0) Yes, tune it up. 1) No, it's fine.",
        "QuestManager.  Starting Quest: quest_tuneup",
        // The spanner is in the bag already: that task is done as the quest starts.
        "Quest: Tune-up Task: Bring a spanner has been updated!",
        "Quest: Tune-up has been updated!", "QuestManager.  Quest started: quest_tuneup",
        "dialogue: Deal. Lend me your spanner, check the tyres, then settle up at the till.",
        "[Workshop] The mechanic's dialogue has ended"};
    // Three taps on the tyre button, so the same three lines come three times before the payment.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), updated.begin(), updated.end());
    expected.insert(expected.end(),
                    {"Quest: Tune-up Task: Pay the mechanic has been updated!",
                     "Quest: Tune-up has been finished!", "Quest: Tune-up has been updated!",
                     "QuestManager.  Quest updated: quest_tuneup",
                     "QuestManager.  Quest finished: quest_tuneup"});
    // Compares whole lists, so a line that is extra, missing or out of order fails the test.
    EXPECT_THAT(lines, ContainerEq(expected));
}

TEST_F(PlayTest, AnInputLineNamingNoObjectIsSkippedWithAWarning) {
    const Outcome run = Play({"--data-dir", Data(), "--exit-after", "1", "--input",
                              Input("ghost.txt", "0.5 tap GhostButton\n")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.front(), "scene MENU_Scene from 0.00 s to 1.00 s");
}

// Only the start of the warning and the last two names are fixed; the objects listed between them
// are left open.
TEST_F(PlayTest, AnUnknownInputObjectsWarningNamesTheObjectsAFingerCouldTouch) {
    const Outcome run = Play({"--data-dir", Data(), "--exit-after", "1", "--input",
                              Input("ghost.txt", "0.5 tap GhostButton\n")});
    ASSERT_EQ(run.warnings.size(), 1u) << ::testing::PrintToString(run.warnings);
    EXPECT_THAT(run.warnings[0],
                ::testing::StartsWith("input line 1 at 0.50 s: no interface object named "
                                      "\"GhostButton\" in the running scenes; skipped (objects to "
                                      "touch: "));
    EXPECT_THAT(run.warnings[0], ::testing::EndsWith(", StageCarousel, WorkshopButton)"));
}

// A name from the file reaches the log escaped: no control byte gets to the terminal raw.
TEST_F(PlayTest, AnUnknownInputObjectsNameIsQuotedWithItsControlCharactersEscaped) {
    // The name as written to the input file, and the form in which the warning must show it,
    // quotes included.
    struct Case {
        const char* name;
        const char* shown;
    };
    // A hex escape in a C++ literal takes in every hex digit that follows. In the first name the
    // "[" ends it, so the byte stays 0x1b.
    for (const Case& c :
         {Case{"Ghost\x1b[2JButton", "\"Ghost\\u001b[2JButton\""},
          Case{"Bell\x07", "\"Bell\\u0007\""}, Case{"Say\"hi\"", "\"Say\\\"hi\\\"\""}}) {
        const Outcome run =
            Play({"--data-dir", Data(), "--exit-after", "1", "--input",
                  Input("ghost.txt", std::string("0.5 tap ").append(c.name).append("\n"))});
        ASSERT_EQ(run.warnings.size(), 1u) << ::testing::PrintToString(run.warnings);
        EXPECT_THAT(run.warnings[0],
                    ::testing::StartsWith(std::string("input line 1 at 0.50 s: no interface "
                                                      "object named ")
                                              .append(c.shown)
                                              .append(" in the running scenes; skipped")));
        // Searches the whole warning, including the part after the fragment matched above, for the
        // two raw control bytes.
        EXPECT_EQ(run.warnings[0].find_first_of("\x07\x1b"), std::string::npos);
    }
}

// Every line of a run, whatever standard error shows, lands in the data folder's redline.log,
// the lines logged before the file could open included.
TEST_F(PlayTest, TheDataFolderKeepsEveryLogLineOfTheRunInRedlineLog) {
    // With standard error cut down to errors, the info and warning lines found below show that the
    // file does not follow --log-level.
    ASSERT_EQ(Play({"--data-dir", Data(), "--exit-after", "1", "--log-level", "error", "--input",
                    Input("ghost.txt", "0.5 tap GhostButton\n")})
                  .status,
              0);
    const std::vector<std::string> lines = DataLog();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::StartsWith(kHeading));
    EXPECT_EQ(lines[1], "info: play: seed 3");
    EXPECT_THAT(lines, ::testing::Contains("info: Saving User Preferences"));
    EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith(
                           "warning: input line 1 at 0.50 s: no interface object named")));
}

// Appended run after run, the log tells each run apart by the line it starts with.
TEST_F(PlayTest, EachRunOfTheGameStartsItsPartOfRedlineLogWithTheDateAndVersion) {
    // Both runs share one data folder, so the second has to append to the log of the first.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(Play({"--data-dir", Data(), "--exit-after", "0.5"}).status, 0);
    std::vector<size_t> headings;
    const std::vector<std::string> lines = DataLog();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with(kHeading)) headings.push_back(i);
    ASSERT_EQ(headings.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(headings[0], 0u);
    for (size_t at : headings) {
        // The pattern must match the whole line, so nothing may follow "UTC". The eight characters
        // of [0-9:] are a clock time: six digits and two colons.
        EXPECT_THAT(lines[at], ::testing::MatchesRegex(
                                   ".*, run started [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8} UTC"));
        // A heading on the very last line would make the next index run past the end.
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at + 1], "info: play: seed 3");
    }
}

TEST_F(PlayTest, ARedlineLogGrownPastItsBoundIsMovedAsideAsTheRunStarts) {
    fs::create_directories(Data());
    // One byte over the bound, the smallest size that counts as grown past it. Round brackets
    // matter here: they ask for that many copies of 'e', where braces would make a list of
    // characters.
    const std::string earlier(engine::LogFile::kRotateBytes + 1, 'e');
    std::ofstream(Data() + "/redline.log", std::ios::binary) << earlier;
    ASSERT_EQ(Play({"--data-dir", Data(), "--exit-after", "0.5"}).status, 0);
    std::ifstream older(Data() + "/redline.log.1", std::ios::binary);
    std::stringstream bytes;
    bytes << older.rdbuf();
    // The old log must be moved complete and unchanged; the new one then starts with the heading
    // of this run.
    EXPECT_EQ(bytes.str(), earlier);
    const std::vector<std::string> lines = DataLog();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], ::testing::StartsWith(kHeading));
}

// The run goes on without the lines; standard error (here the log) says so once.
TEST_F(PlayTest, ALogFileThatCannotBeWrittenIsToldOnceAndTheRunGoesOn) {
    // On Linux every write to this device fails for lack of space, which gives a full disk without
    // filling one.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const Outcome run = Play({"--data-dir", Data(), "--exit-after", "1", "--log-file", "/dev/full",
                              "--input", Input("ghost.txt", "0.5 tap Ghost\n")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.front(), "scene MENU_Scene from 0.00 s to 1.00 s");
    // One warning for the file and one for the unknown object. A complaint about each lost line
    // would make the count larger.
    ASSERT_EQ(run.warnings.size(), 2u) << ::testing::PrintToString(run.warnings);
    EXPECT_EQ(run.warnings[0],
              "cannot write log file \"/dev/full\": No space left on device; lines may be missing "
              "from it");
    EXPECT_THAT(run.warnings[1], ::testing::StartsWith("input line 1 at 0.50 s"));
}

// The unknown scene is refused before any log is opened, so a mistyped command leaves no trace in
// the player's data.
TEST_F(PlayTest, ARefusedRunLeavesNoLogInTheDataFolder) {
    const Outcome run = Play({"--data-dir", Data(), "--scene", "NOPE"});
    ASSERT_EQ(run.status, 2);
    EXPECT_FALSE(fs::exists(Data() + "/redline.log"));
}

struct BadPlay {
    std::vector<std::string> args;
    // Need only occur somewhere in standard error, because messages about input files carry the
    // path of a folder that changes with the process id.
    const char* fragment;
};

// Shows the row as it stands in the table, with BAD_INPUT or LATE_INPUT in place of the real path.
void PrintTo(const BadPlay& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

// PlayTest is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PlayArgumentsTest : public PlayTest, public ::testing::WithParamInterface<BadPlay> {};

TEST_P(PlayArgumentsTest, ExitTwoWithOneLine) {
    // A copy, because the parameter is const and the placeholders in it are replaced below.
    std::vector<std::string> args = GetParam().args;
    // The table is built before any fixture has made its folder, so a row cannot name a real file.
    // It holds a placeholder, and the file is written here, once the folder exists.
    for (std::string& a : args)
        if (a == "BAD_INPUT")
            a = Input("bad.txt", "1 tap\n");
        else if (a == "LATE_INPUT")
            a = Input("late.txt", "1 tap PlayButton\n1e12 tap PlayButton\n");
    const Outcome run = Play(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr(GetParam().fragment));
    EXPECT_TRUE(run.out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayArgumentsTest,
    ::testing::Values(
        BadPlay{
            {"--scene", "NOPE"},
            "no scene named \"NOPE\" (scenes: MAIN_Scene_HARBOUR, MAIN_Scene_VORDEL, MENU_Scene, "
            "WORKSHOP_Scene)"},
        BadPlay{{"--input", "BAD_INPUT"}, "bad.txt:1: expected \"SECONDS tap|press|release NAME\""},
        // A run goes on until its last input: one a trillion seconds away would never end.
        BadPlay{{"--headless", "--input", "LATE_INPUT"},
                "late.txt:2: \"1e12\" is not a time in seconds (a number from 0 to 3600)"},
        BadPlay{{"--input", "/nonexistent/input.txt"}, "--input"},
        BadPlay{{"--exit-after", "-1"}, "--exit-after"},
        BadPlay{{"--window-size", "900"}, "--window-size: \"900\" is not WIDTHxHEIGHT"},
        BadPlay{{"--window-size", "100x700"}, "--window-size: \"100x700\""}),
    redline_testing::PrintedName{});

}  // namespace
}  // namespace game
