/*
 * Drives a Career through its public calls and checks what each call returns, what the career then
 * holds in memory and what lies in the data folder. Most tests change the career and then call
 * Reread(), which restarts the app on the same folder, so a change passes only if it went through
 * career.json and back. Tests that prepare a file write it before their first Player() call,
 * because loading the career is what they observe. The tables run one test body over many rows:
 * unusable files, cash changes and race wins. The log is checked as well, since a clean load or
 * save is expected to say nothing.
 */
#include "career/career.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/atomic_file.h"
#include "tests/engine/services/crash_while_writing.h"
#include "tests/param_name.h"
#include "tests/progress/save_fixture.h"

namespace career {
namespace {

using engine::testing::ReadText;
using engine::testing::WriteText;
using progress::LevelRaceState;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using State = LevelRaceState;

// The career of a fresh data folder; Restart() is a second run of the game on it.
class CareerTest : public progress::testing::SaveTest {
protected:
    // Looked up through app() at each call, so after Restart() it gives the career of the new run.
    // Don't keep the reference or anything reached through it across a Restart().
    Career& Player() { return app().Service<Career>(); }
    // The expected log messages quote this path character for character, so it must be spelled
    // just as the career itself spells it.
    std::string CareerPath() const { return folder_.Path() + "/career.json"; }
    // What a second run of the game reads.
    Career::State Reread() {
        // The restart has to come first: without it Current() would only give back what is in
        // memory and prove nothing about the file. The state is returned by value, so it stays
        // usable after later restarts.
        Restart();
        return Player().Current();
    }
};

// A career with something in every member, in the order a player gets there.
Career::State Played() {
    // Earnings are left empty on purpose of the exact text: ToCareerText leaves the member out
    // then, and both the pinned file and the test of files without earnings rely on that.
    Career::State state;
    state.cash = 1234;
    // In the order engine, gearbox, launch, as the file text below shows. The 0 in the middle
    // checks that a stock level is written too.
    state.upgrades = {2, 0, 3};
    // The second name has letters outside ASCII and quotes in it, so it must survive both UTF-8
    // and JSON escaping.
    state.jobs = {"tow the van", "Gänsefüßchen \"quoted\""};
    // Keyed by stage number. The keys begin at 2 because the career refuses to open stage 1.
    state.stages[2] = {State::Completed, State::Unlocked, State::Locked};
    state.stages[3] = {State::Unlocked};
    return state;
}

// Rebuilds a state through the public calls, on a career that is still fresh: AddCash adds to what
// is there, so starting from 100 would end at 1334 for Played(). Return values are not checked
// here; a refused step shows up when the caller compares states. Earnings are not replayed.
void Play(Career& career, const Career::State& state) {
    career.AddCash(state.cash);
    for (const Upgrade upgrade : kUpgrades)
        career.SetUpgradeLevel(upgrade, state.upgrades.Of(upgrade));
    // The form without a pay leaves the cash alone, so the sum added above stays exact.
    for (const std::string& job : state.jobs) career.FinishJob(job);
    for (const auto& [stage, races] : state.stages) {
        // The stage must be opened before its races are set, since SetRaceState refuses a stage
        // that has not begun. Opening leaves race 1 unlocked and the others locked; the loop then
        // overwrites each of them.
        career.OpenStage(stage, static_cast<std::int32_t>(races.size()));
        // Races are numbered from 1 and the vector from 0, so races[2] is race 3.
        for (std::size_t i = 0; i < races.size(); ++i)
            career.SetRaceState(stage, static_cast<std::int32_t>(i) + 1, races[i]);
    }
}

// --- The file ----------------------------------------------------------------------------------

TEST_F(CareerTest, EveryChangeIsInTheFileTheNextRunReads) {
    Play(Player(), Played());
    EXPECT_EQ(Player().Current(), Played());
    // The whole text is pinned: member order, two-space indent, unescaped UTF-8 and the final
    // newline. Race states are stored as numbers, so stage 2's completed, unlocked, locked becomes
    // 3, 2, 1. Changing the layout or the numbers breaks this on purpose, as players' files hold
    // them.
    EXPECT_EQ(ReadText(CareerPath()), R"({
  "cash": 1234,
  "upgrades": {
    "engine": 2,
    "gearbox": 0,
    "launch": 3
  },
  "jobs": [
    "tow the van",
    "Gänsefüßchen \"quoted\""
  ],
  "stages": [
    {
      "stage": 2,
      "races": [
        3,
        2,
        1
      ]
    },
    {
      "stage": 3,
      "races": [
        2
      ]
    }
  ]
}
)");
    EXPECT_EQ(Reread(), Played());
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// Puts each value exactly on its limit, to show that the limits are inclusive both when a change
// is made and when the file is read. The rows just above them are in the table of unusable files.
TEST_F(CareerTest, TheLargestCashAndLevelsAndAStageOfEveryRaceAreReadBack) {
    Career::State state;
    state.cash = Career::kMaxCash;
    state.upgrades = {kMaxUpgradeLevel, kMaxUpgradeLevel, kMaxUpgradeLevel};
    // The largest signed 32-bit number as the stage, with as many races as a stage may have.
    state.stages[2147483647] = std::vector<State>(Career::kMaxRacesPerStage, State::Completed);
    Play(Player(), state);
    EXPECT_EQ(Reread(), state);
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(CareerTest, NoFileIsAFreshCareerAndNothingIsWrittenUntilItChanges) {
    EXPECT_EQ(Player().Current(), Career::State());
    // A stage that has not begun answers None instead of failing, so callers can ask about any
    // race without checking first.
    EXPECT_EQ(Player().RaceState(2, 1), State::None);
    // Asking changes nothing, nor does a change to what is there already.
    EXPECT_TRUE(Player().AddCash(0));
    // These calls return true although they change nothing: true means that the career is now as
    // asked, not that a file was written.
    EXPECT_TRUE(Player().Spend(0));
    EXPECT_TRUE(Player().SetUpgradeLevel(Upgrade::Engine, 0));
    EXPECT_FALSE(Player().IsJobFinished("tow the van"));
    // An empty folder shows that neither loading nor the calls above created a file.
    EXPECT_THAT(folder_.Names(), IsEmpty());
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// The career lives in a file of its own: the save keeps its exact shape and content.
TEST_F(CareerTest, TheSaveFileIsLeftAsItIs) {
    // Asked for first so that the save exists with its default content before the career writes
    // anything; the text read next is the copy to compare with.
    Prefs();
    const std::string save = ReadText(SavePath());
    Play(Player(), Played());
    EXPECT_EQ(ReadText(SavePath()), save);
    EXPECT_EQ(save, progress::testing::kDefaultSave);
    EXPECT_THAT(folder_.Names(), ElementsAre("career.json", "userPreferences.dat"));
}

// The file is put in place before the switch and before the first Player() call. Cash of 0 rather
// than 1234 then shows that it was not read, and the unchanged text at the end shows that it was
// not written.
TEST_F(CareerTest, AnAppKeepingItsDataInMemoryReadsAndWritesNoFile) {
    WriteText(CareerPath(), ToCareerText(Played()));
    app().KeepDataInMemory();
    EXPECT_EQ(Player().Cash(), 0);
    EXPECT_TRUE(Player().AddCash(40));
    EXPECT_TRUE(Player().FinishJob("tow the van"));
    EXPECT_EQ(Player().Cash(), 40);
    EXPECT_EQ(ReadText(CareerPath()), ToCareerText(Played()));
    EXPECT_THAT(folder_.Names(), ElementsAre("career.json"));
}

// One unusable file: the full text to put at career.json and the reason that must appear between
// the brackets of the log line.
struct CorruptCase {
    const char* label;
    std::string text;
    std::string reason;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for the
// parameter; without it a failure would show the struct's raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.label;
}

class CareerCorrupt : public CareerTest, public ::testing::WithParamInterface<CorruptCase> {};

// Played() as a file, with one member replaced by the case's text.
std::string PlayedWith(const std::string& member, const std::string& value) {
    // The ordered kind of JSON keeps the members in the order of the file, where the plain kind
    // would sort them by name.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(ToCareerText(Played()));
    // Assigning to a member that isn't there appends it, which is how the earnings rows get
    // theirs. The value is itself parsed as JSON, so a text needs its own quotes: "\"12\"" is a
    // text, "12" a number.
    file[member] = nlohmann::ordered_json::parse(value);
    // Written on one line without indent, so these rows also show that the loader judges the
    // content and not the layout.
    return file.dump();
}

// Stage 2 with this many locked races, as the file's stages.
std::string StageOfRaces(int count) {
    // A comma goes before each race but the first: a count of 3 gives [{"stage": 2, "races":
    // [1,1,1]}].
    std::string races;
    for (int i = 0; i < count; ++i) races.append(i ? ",1" : "1");
    return R"([{"stage": 2, "races": [)" + races + "]}]";
}

// An unusable file is kept aside with one line saying why; the career starts fresh, and the next
// change writes a fresh file.
TEST_P(CareerCorrupt, IsMovedAsideAndTheCareerStartsFresh) {
    const CorruptCase& c = GetParam();
    WriteText(CareerPath(), c.text);
    // The first Player() call of the test, so the file is loaded, refused and moved here; the log
    // and the folder can only be checked after it.
    EXPECT_EQ(Player().Current(), Career::State());
    EXPECT_THAT(
        log_.Texts(engine::LogLevel::Error),
        ElementsAre("[Career] The career file '" + CareerPath() + "' cannot be used (" + c.reason +
                    "); moved it to '" + CareerPath() + ".corrupt' and started a fresh career"));
    // The bytes kept aside must equal the original ones, so nothing of a damaged career is lost.
    EXPECT_EQ(ReadText(CareerPath() + ".corrupt"), c.text);
    // No career.json yet: starting fresh is not a change, and so writes nothing.
    EXPECT_THAT(folder_.Names(), ElementsAre("career.json.corrupt"));

    // The second run must read the fresh file and not be troubled by the one kept aside.
    EXPECT_TRUE(Player().AddCash(70));
    Career::State earned;
    earned.cash = 70;
    EXPECT_EQ(Reread(), earned);
}

// Reasons are compared in full, including the JSON library's own wording, so a new version of it
// may need new texts here. Offsets count from 0 and columns from 1. {"cash":0} takes offsets 0 to
// 9, so the NUL is at 10; the explicit length of 12 keeps it and the x after it. In the last row
// the brackets begin at column 18 and the outer object is level 1, so the 64th bracket opens level
// 65 at column 17 + 64 = 81.
INSTANTIATE_TEST_SUITE_P(
    Table, CareerCorrupt,
    ::testing::Values(
        CorruptCase{"not JSON", "{\"cash\": ",
                    "not valid JSON: parse error at line 1, column 10: syntax error while "
                    "parsing value - unexpected end of input; expected '[', '{', or a literal"},
        CorruptCase{"a NUL byte", std::string("{\"cash\":0}\0x", 12),
                    "not valid JSON: a NUL byte at offset 10"},
        CorruptCase{"not an object", "[1]", "not a career file: the text is not a JSON object"},
        CorruptCase{"no cash", R"({"upgrades": {}})", "not a career file: cash is missing"},
        CorruptCase{"negative cash", PlayedWith("cash", "-1"),
                    "not a career file: cash is not a whole number from 0 to 1000000000000000"},
        CorruptCase{"cash above the most", PlayedWith("cash", "1000000000000001"),
                    "not a career file: cash is not a whole number from 0 to 1000000000000000"},
        CorruptCase{"cash with a fraction", PlayedWith("cash", "12.5"),
                    "not a career file: cash is not a whole number from 0 to 1000000000000000"},
        CorruptCase{"cash as text", PlayedWith("cash", R"("12")"),
                    "not a career file: cash is not a whole number from 0 to 1000000000000000"},
        CorruptCase{"cash beyond a double", R"({"cash": 1e999})",
                    "not a career file: cash is 1e999, a number too large to read"},
        CorruptCase{"upgrades not an object", PlayedWith("upgrades", "[1, 2, 3]"),
                    "not a career file: upgrades is not an object"},
        CorruptCase{"a level missing", PlayedWith("upgrades", R"({"engine": 1, "launch": 1})"),
                    "not a career file: upgrades.gearbox is missing"},
        CorruptCase{"a level above the top",
                    PlayedWith("upgrades", R"({"engine": 4, "gearbox": 0, "launch": 0})"),
                    "not a career file: upgrades.engine is not a level from 0 to 3"},
        CorruptCase{"a negative level",
                    PlayedWith("upgrades", R"({"engine": 0, "gearbox": 0, "launch": -1})"),
                    "not a career file: upgrades.launch is not a level from 0 to 3"},
        CorruptCase{"jobs not an array", PlayedWith("jobs", R"("tow the van")"),
                    "not a career file: jobs is not an array"},
        CorruptCase{"a job not a text", PlayedWith("jobs", R"(["tow the van", 7])"),
                    "not a career file: jobs[1] is not a text"},
        CorruptCase{"an empty job", PlayedWith("jobs", R"([""])"),
                    "not a career file: jobs[0] is empty"},
        CorruptCase{"a job twice", PlayedWith("jobs", R"(["a", "b", "a"])"),
                    "not a career file: jobs[2] is listed already at jobs[0]"},
        CorruptCase{"a job not UTF-8", "{\"cash\": 0, \"jobs\": [\"\xff\"]}",
                    "not valid JSON: parse error at line 1, column 23: syntax error while "
                    "parsing value - invalid string: ill-formed UTF-8 byte; last read: "
                    "'\"\\xFF'"},
        CorruptCase{"stages not an array", PlayedWith("stages", "{}"),
                    "not a career file: stages is not an array"},
        CorruptCase{"stage 1", PlayedWith("stages", R"([{"stage": 1, "races": [2]}])"),
                    "not a career file: stages[0].stage is not a stage after the first (2 or "
                    "more)"},
        CorruptCase{"a stage twice",
                    PlayedWith("stages", R"([{"stage": 2, "races": [2]}, {"stage": 2, )"
                                         R"("races": [3]}])"),
                    "not a career file: stages[1].stage is listed already at stages[0]"},
        CorruptCase{"a stage without races", PlayedWith("stages", R"([{"stage": 2}])"),
                    "not a career file: stages[0].races is missing"},
        CorruptCase{"a stage of no race", PlayedWith("stages", R"([{"stage": 2, "races": []}])"),
                    "not a career file: stages[0].races holds no race"},
        CorruptCase{"a stage of too many races", PlayedWith("stages", StageOfRaces(101)),
                    "not a career file: stages[0].races holds more than 100 races"},
        CorruptCase{"a race state of none",
                    PlayedWith("stages", R"([{"stage": 2, "races": [2, 0]}])"),
                    "not a career file: stages[0].races[1] is not a race state (1 locked, 2 "
                    "unlocked, 3 completed)"},
        CorruptCase{"a race state by name",
                    PlayedWith("stages", R"([{"stage": 2, "races": ["Unlocked"]}])"),
                    "not a career file: stages[0].races[0] is not a race state (1 locked, 2 "
                    "unlocked, 3 completed)"},
        CorruptCase{"earnings not an array", PlayedWith("earnings", "{}"),
                    "not a career file: earnings is not an array"},
        CorruptCase{"earnings of stage 0", PlayedWith("earnings", R"([{"stage": 0, "cash": 10}])"),
                    "not a career file: earnings[0].stage is not a stage (1 or more)"},
        CorruptCase{"a stage's earnings twice",
                    PlayedWith("earnings", R"([{"stage": 1, "cash": 10}, {"stage": 1, )"
                                           R"("cash": 20}])"),
                    "not a career file: earnings[1].stage is listed already at earnings[0]"},
        CorruptCase{"negative earnings", PlayedWith("earnings", R"([{"stage": 2, "cash": -5}])"),
                    "not a career file: earnings[0].cash is not a whole number from 0 to "
                    "1000000000000000"},
        CorruptCase{"nested too deep",
                    R"({"cash": 0, "x": )" + std::string(100, '[') + std::string(100, ']') + "}",
                    "not valid JSON: nested deeper than 64 levels at line 1, column 81"}),
    redline_testing::PrintedName());

// Here both steps fail that normally protect a damaged file, so the only way left to keep it is
// not to save at all.
TEST_F(CareerTest, AnUnusableFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Takes all 1000 names: n = 0 is .corrupt without a number, then .corrupt.1 to .corrupt.999.
    for (int n = 0; n < 1000; ++n) {
        std::string name = CareerPath() + ".corrupt";
        if (n) name.append(".").append(std::to_string(n));
        WriteText(name, "earlier");
    }
    WriteText(CareerPath(), "{broken");
    // This part appears in both messages below, once for the load and once for the save.
    const std::string taken = "cannot move '" + CareerPath() + "' aside: every name from '" +
                              CareerPath() + ".corrupt' to '" + CareerPath() +
                              ".corrupt.999' is taken";
    // Returns true although the save fails: the result speaks of the change in memory. This one
    // call causes both log lines, the first from loading the career and the second from trying to
    // write it.
    EXPECT_TRUE(Player().AddCash(70));
    EXPECT_EQ(Player().Cash(), 70);
    EXPECT_THAT(
        log_.Lines(),
        ElementsAre(
            progress::testing::Error(
                "[Career] The career file '" + CareerPath() +
                "' cannot be used (not valid JSON: parse error at line 1, column 2: "
                "syntax error while parsing object key - invalid literal; last read: "
                "'{b'; expected string literal) and could not be moved aside (" +
                taken + "); started a fresh career, which is not saved over it"),
            progress::testing::Error("[Career] Could not save the career to '" + CareerPath() +
                                     "' (the unusable career file there is kept: " + taken +
                                     "); it stays in memory")));
    EXPECT_EQ(ReadText(CareerPath()), "{broken");

    // Once a name is free the file goes there, and the career is written.
    std::filesystem::remove(CareerPath() + ".corrupt.500");
    // Cleared so that the next check sees only what the second attempt logs.
    log_.Clear();
    // Each change tries the move again before it writes. The name freed in the middle of the range
    // is found, so the search looks at each name and not just at the last one.
    EXPECT_TRUE(Player().AddCash(5));
    EXPECT_THAT(log_.Lines(), ElementsAre(progress::testing::Warning(
                                  "[Career] Moved the unusable career file '" + CareerPath() +
                                  "' to '" + CareerPath() + ".corrupt.500'")));
    EXPECT_EQ(ReadText(CareerPath() + ".corrupt.500"), "{broken");
    // 70 + 5: the first amount was held only in memory until this write carried it to the file.
    EXPECT_EQ(Reread().cash, 75);
}

// The game killed while it writes the career: the next run finds the career as it was before
// that change, and removes what the killed writer left.
TEST_F(CareerTest, AWriterKilledMidWriteLeavesTheOldCareer) {
    Play(Player(), Played());
    int status = 0;
    // The change is made in a child process, so this process's career never gets the 1000. The
    // status is the child's wait status.
    engine::testing::CrashWhileWriting([this] { Player().AddCash(1000); }, &status);
    // Must hold before WTERMSIG is used, which has a meaning only for a child ended by a signal.
    // SIGXFSZ is what the system sends to a process that writes past its file size limit, so the
    // child died inside the write.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    ASSERT_EQ(folder_.Names().size(), 2u);  // the career and the killed writer's partial file
    // The cash is still 1234, not 2234. Loading also clears away the partial file, which is why
    // the folder is checked after this line.
    EXPECT_EQ(Reread(), Played());
    EXPECT_THAT(folder_.Names(), ElementsAre("career.json"));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

/// The process id of a child that has come and gone.
pid_t DeadProcessId() {
    const pid_t child = fork();
    // _exit skips the exit handlers and buffered output inherited from the test process, which a
    // plain exit would run and print a second time.
    if (child == 0) _exit(0);
    // Waiting also reaps the child. Until then it would remain as a zombie whose id still counts
    // as an existing process.
    waitpid(child, nullptr, 0);
    return child;
}

// Only the career's own leftovers go, and only those of a writer that is no more.
TEST_F(CareerTest, TheTemporaryFilesOfAKilledWriterAreRemovedWhenTheCareerLoads) {
    // Temporary files are named after the file they replace, followed by .tmp, the writer's
    // process id and a number.
    const std::string dead = std::to_string(DeadProcessId());
    WriteText(CareerPath(), ToCareerText(Played()));
    WriteText(CareerPath() + ".tmp." + dead + ".1", "{\"cash\": 1");
    // Process 1 is the system's first process and runs as long as the system does, so this file's
    // writer always counts as alive.
    WriteText(CareerPath() + ".tmp.1.2", "{\"cash\": 1");         // its writer may be at work
    WriteText(SavePath() + ".tmp." + dead + ".1", "{\"gamePro");  // the save's, not ours
    EXPECT_EQ(Player().Current(), Played());
    EXPECT_THAT(folder_.Names(), ElementsAre("career.json", "career.json.tmp.1.2",
                                             "userPreferences.dat.tmp." + dead + ".1"));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(CareerTest, AFailedWriteIsOneLineAndTheChangeStaysInMemory) {
    // A plain file stands where the folder should be, so no path below it can be created. Unlike
    // withdrawn permissions, this also stops a test run as root.
    WriteText(folder_ / "blocker", "a file where the data folder should be");
    app().SetDataFolder(folder_ / "blocker");
    EXPECT_TRUE(Player().AddCash(10));
    EXPECT_EQ(Player().Cash(), 10);
    const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
    // An assertion, because the lines below read errors[0]. Only the start and end of the message
    // are compared; the path and the system's reason between them are left open.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("[Career] Could not save the career to '"));
    EXPECT_THAT(errors[0], HasSubstr("); it stays in memory"));
}

// --- Cash and upgrades --------------------------------------------------------------------------

struct CashCase {
    // A row reads from left to right: start with before, try to spend or add amount, expect done
    // as the result and after as the cash.
    const char* label;
    std::int64_t before;
    bool spend;  // else add
    std::int64_t amount;
    bool done;
    std::int64_t after;
};

void PrintTo(const CashCase& c, std::ostream* os) {
    *os << c.label;
}

class CareerCash : public CareerTest, public ::testing::WithParamInterface<CashCase> {};

// Cash is never negative and never lost: a refused change leaves the file as it was.
TEST_P(CareerCash, ChangesOnlyWhenItCan) {
    const CashCase& c = GetParam();
    // The career is fresh, so adding before sets the starting cash exactly. It is asserted because
    // the rest of the row means nothing without it.
    ASSERT_TRUE(Player().AddCash(c.before));
    EXPECT_EQ(c.spend ? Player().Spend(c.amount) : Player().AddCash(c.amount), c.done);
    EXPECT_EQ(Player().Cash(), c.after);
    // Read back for refused changes as well, so a refusal that still reached the file would be
    // caught.
    EXPECT_EQ(Reread().cash, c.after);
}

// Spending too much is refused, while adding too much is accepted and cut off at the limit:
// kMaxCash - 5 plus 10 gives kMaxCash and true. In the last row 500 + INT64_MAX would overflow a
// signed 64-bit sum, so the limit has to be applied without forming that sum.
INSTANTIATE_TEST_SUITE_P(
    Table, CareerCash,
    ::testing::Values(
        CashCase{"spend some", 500, true, 200, true, 300},
        CashCase{"spend all", 500, true, 500, true, 0},
        CashCase{"spend one more than there is", 500, true, 501, false, 500},
        CashCase{"spend a negative amount", 500, true, -1, false, 500},
        CashCase{"add", 500, false, 250, true, 750},
        CashCase{"add a negative amount", 500, false, -100, false, 500},
        CashCase{"add beyond the most", Career::kMaxCash - 5, false, 10, true, Career::kMaxCash},
        CashCase{"add the largest amount", 500, false, INT64_MAX, true, Career::kMaxCash}),
    redline_testing::PrintedName());

TEST_F(CareerTest, AnUpgradeLevelIsSetOnlyFromStockToTheTop) {
    for (const Upgrade upgrade : kUpgrades) {
        // Adds the upgrade's name to a failure, which would otherwise not tell which pass of the
        // loop it came from.
        SCOPED_TRACE(UpgradeName(upgrade));
        EXPECT_FALSE(Player().SetUpgradeLevel(upgrade, -1));
        EXPECT_FALSE(Player().SetUpgradeLevel(upgrade, kMaxUpgradeLevel + 1));
        EXPECT_EQ(Player().Upgrades().Of(upgrade), 0);
        EXPECT_TRUE(Player().SetUpgradeLevel(upgrade, kMaxUpgradeLevel));
        // Going from the top down to 1 is allowed: setting a level is not buying one, and it may
        // go either way.
        EXPECT_TRUE(Player().SetUpgradeLevel(upgrade, 1));
    }
    EXPECT_EQ(Reread().upgrades, (UpgradeLevels{1, 1, 1}));
}

// Buying takes each level's own price, in one write with the level, until the top or the cash
// runs out.
TEST_F(CareerTest, BuyingAnUpgradePaysTheNextLevelsPrice) {
    Economy economy;
    // The prices of levels 1, 2 and 3. 650 - 100 - 200 leaves 350, which is too little for the 400
    // of level 3.
    economy.gearboxPrices = {100, 200, 400};
    Player().AddCash(650);
    EXPECT_TRUE(Player().BuyUpgrade(Upgrade::Gearbox, economy));
    EXPECT_TRUE(Player().BuyUpgrade(Upgrade::Gearbox, economy));
    EXPECT_EQ(Reread().cash, 350);
    EXPECT_FALSE(Player().BuyUpgrade(Upgrade::Gearbox, economy));  // 400 for level 3
    // The refused purchase left the level at 2, and 50 more makes exactly 400: having just the
    // price is enough, and leaves 0.
    EXPECT_EQ(Player().Upgrades(), (UpgradeLevels{0, 2, 0}));
    Player().AddCash(50);
    EXPECT_TRUE(Player().BuyUpgrade(Upgrade::Gearbox, economy));
    EXPECT_EQ(Player().Cash(), 0);
    // With plenty of cash, the refusal that follows can only come from the level being at the top,
    // and the cash must stay whole.
    Player().AddCash(10'000);
    EXPECT_FALSE(Player().BuyUpgrade(Upgrade::Gearbox, economy));  // at the top
    const Career::State reread = Reread();
    EXPECT_EQ(reread.cash, 10'000);
    EXPECT_EQ(reread.upgrades, (UpgradeLevels{0, 3, 0}));
}

// --- Jobs ---------------------------------------------------------------------------------------

TEST_F(CareerTest, AJobIsFinishedOnceAndTheOrderIsKept) {
    // Finished in the order b, a, so a career that sorted its jobs would fail the check at the
    // end.
    EXPECT_TRUE(Player().FinishJob("b"));
    EXPECT_TRUE(Player().FinishJob("a"));
    EXPECT_FALSE(Player().FinishJob("b"));
    // A name the file could not hold as text is no job.
    EXPECT_FALSE(Player().FinishJob(""));
    // A lone 0xFF byte is never valid UTF-8. Were it accepted, the file written with it would be
    // refused at the next load, as the table of unusable files shows.
    EXPECT_FALSE(Player().FinishJob("\xff"));
    EXPECT_TRUE(Player().IsJobFinished("a"));
    EXPECT_FALSE(Player().IsJobFinished("c"));
    EXPECT_THAT(Reread().jobs, ElementsAre("b", "a"));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// --- Earnings ------------------------------------------------------------------------------------

TEST_F(CareerTest, EarningsGoToTheCashAndToTheirStageAndAreReadBack) {
    // Earnings have a stage 1, unlike the stages the career opens itself, so only stage 0 and
    // below is out of range here. Adding 0 succeeds but is no change, hence the folder still empty
    // below.
    EXPECT_FALSE(Player().AddEarnings(0, 10));
    EXPECT_FALSE(Player().AddEarnings(1, -10));
    EXPECT_TRUE(Player().AddEarnings(1, 0));
    EXPECT_THAT(folder_.Names(), IsEmpty());
    ASSERT_TRUE(Player().AddEarnings(1, 500));
    ASSERT_TRUE(Player().AddEarnings(2, 1250));
    ASSERT_TRUE(Player().AddEarnings(1, 160));
    ASSERT_TRUE(Player().Spend(300));  // what is spent was earned all the same
    // 500 + 1250 + 160 - 300. The per-stage sums leave the spending out, so stage 1 stays at 500 +
    // 160 = 660.
    EXPECT_EQ(Player().Cash(), 1610);
    EXPECT_EQ(Player().StageEarnings(1), 660);
    EXPECT_EQ(Player().StageEarnings(2), 1250);
    EXPECT_EQ(Player().StageEarnings(3), 0);
    EXPECT_THAT(ReadText(CareerPath()), HasSubstr(R"("earnings": [
    {
      "stage": 1,
      "cash": 660
    },
    {
      "stage": 2,
      "cash": 1250
    }
  ])"));
    // A copy taken before the restart, as the career it came from belongs to the run that Reread()
    // ends.
    const Career::State kept = Player().Current();
    EXPECT_EQ(Reread(), kept);

    // At the most a career holds, both stop there.
    ASSERT_TRUE(Player().AddEarnings(2, Career::kMaxCash));
    // Cash and stage earnings are capped separately, from 1610 and 1250, so both land on the same
    // limit though they differed before.
    EXPECT_EQ(Player().Cash(), Career::kMaxCash);
    EXPECT_EQ(Player().StageEarnings(2), Career::kMaxCash);
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// A file from before earnings were kept reads as a career that has earned nothing yet, and one
// that has earned nothing is written as before.
TEST_F(CareerTest, AFileWithoutEarningsIsACareerThatHasEarnedNothingYet) {
    const std::string old = ToCareerText(Played());
    // Makes sure the text really is of the older kind; otherwise the rest would pass without
    // testing it.
    EXPECT_THAT(old, Not(HasSubstr("earnings")));
    WriteText(CareerPath(), old);
    EXPECT_EQ(Player().Current(), Played());
    EXPECT_EQ(Player().StageEarnings(1), 0);
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(CareerTest, AJobPaysOnlyWhenItIsFirstFinishedAndInTheSameWrite) {
    Player().AddCash(100);
    // 100 + 600. The name and the pay are recorded together, and the name is what stops the second
    // payment below.
    EXPECT_TRUE(Player().FinishJob("tow the van", 600));
    EXPECT_EQ(Player().Cash(), 700);
    // Finished already, refused or with a negative pay: nothing changes.
    EXPECT_FALSE(Player().FinishJob("tow the van", 600));
    EXPECT_FALSE(Player().FinishJob("", 600));
    EXPECT_FALSE(Player().FinishJob("fix the van", -1));
    // The refused call must not have noted the job, or it could never be finished and paid
    // afterwards.
    EXPECT_FALSE(Player().IsJobFinished("fix the van"));
    // The most cash a career holds caps the pay as it caps earnings.
    EXPECT_TRUE(Player().FinishJob("fix the van", Career::kMaxCash));
    // 700 plus the maximum is cut off at the maximum, and the job counts as finished even though
    // part of its pay is dropped.
    EXPECT_EQ(Player().Cash(), Career::kMaxCash);
    const Career::State again = Reread();
    EXPECT_EQ(again.cash, Career::kMaxCash);
    EXPECT_THAT(again.jobs, ElementsAre("tow the van", "fix the van"));
}

// A job is finished and paid in one write: a game killed between two writes could otherwise
// keep the job paid and unfinished (to be paid again) or finished and unpaid.
TEST_F(CareerTest, EveryWrittenFileHasAJobBothFinishedAndPaidOrNeither) {
    // Done before the watch exists, so that this write is not among those recorded.
    Player().AddCash(100);
    std::vector<std::string> written;
    // Notes the cash of each written file, with " tow" when it lists a job. The list is declared
    // before the watch, so it is destroyed after it and the callback never refers to a dead
    // object.
    engine::WriteWatch watch([&written](const std::string& path) {
        Career::State state;
        ASSERT_TRUE(ParseCareerText(ReadText(path), state, nullptr));
        written.push_back(std::to_string(state.cash) + (state.jobs.empty() ? "" : " tow"));
    });
    EXPECT_TRUE(Player().FinishJob("tow the van", 600));
    // Exactly one entry. Two writes would show up as "700" or "100 tow" before the final "700
    // tow".
    EXPECT_THAT(written, ElementsAre("700 tow"));
}

// The car a race or a replay is given: every level in one write, or none when one is out of range.
TEST_F(CareerTest, TheUpgradesAreSetTogetherInOneWriteOrNotAtAll) {
    std::vector<std::string> written;
    engine::WriteWatch watch([&written](const std::string& path) { written.push_back(path); });
    EXPECT_TRUE(Player().SetUpgrades({3, 1, 2}));
    EXPECT_EQ(written.size(), 1u);
    // The first level alone would be fine; the 4 in the middle must make the whole set fail before
    // any of it is applied.
    EXPECT_FALSE(Player().SetUpgrades({1, 4, 0}));
    EXPECT_FALSE(Player().SetUpgrades({-1, 0, 0}));
    EXPECT_TRUE(Player().SetUpgrades({3, 1, 2}));  // as it is: nothing to write
    EXPECT_EQ(written.size(), 1u);
    // Still the first set, so neither refused call left a part of itself behind.
    EXPECT_EQ(Reread().upgrades, (UpgradeLevels{3, 1, 2}));
}

// --- Stages after the first ---------------------------------------------------------------------

TEST_F(CareerTest, AStageBeginsWithItsFirstRaceUnlockedAndKeepsItsProgress) {
    EXPECT_FALSE(Player().OpenStage(1, 6));  // the save's
    EXPECT_FALSE(Player().OpenStage(0, 6));
    EXPECT_FALSE(Player().OpenStage(2, 0));
    EXPECT_FALSE(Player().OpenStage(2, Career::kMaxRacesPerStage + 1));
    // A null pointer means that the stage has not begun; callers must check for it before they
    // look at the races, as the assertions below do.
    EXPECT_EQ(Player().StageRaces(2), nullptr);
    EXPECT_TRUE(Player().OpenStage(2, 3));
    ASSERT_NE(Player().StageRaces(2), nullptr);
    EXPECT_THAT(*Player().StageRaces(2),
                ElementsAre(State::Unlocked, State::Locked, State::Locked));
    EXPECT_TRUE(Player().WinRace(2, 1));
    // A stage already begun is neither restarted nor resized. The read after the restart shows
    // three races with the win kept, not six.
    EXPECT_FALSE(Player().OpenStage(2, 6));
    Restart();
    // Fetched again, because the earlier pointer led into the career of the previous run.
    ASSERT_NE(Player().StageRaces(2), nullptr);
    EXPECT_THAT(*Player().StageRaces(2),
                ElementsAre(State::Completed, State::Unlocked, State::Locked));
}

// The race won is a number from 1, while before and after hold the races from index 0.
struct WinCase {
    const char* label;
    std::vector<State> before;  // stage 2's races
    std::int32_t won;
    bool done;
    std::vector<State> after;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.label;
}

class CareerWin : public CareerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(CareerWin, CompletesTheRaceAndUnlocksTheNextUnlessItIsWonAlready) {
    const WinCase& c = GetParam();
    // Opening fixes the number of races but chooses their states itself, so the loop sets each one
    // to get the row's exact start.
    ASSERT_TRUE(Player().OpenStage(2, static_cast<std::int32_t>(c.before.size())));
    for (std::size_t i = 0; i < c.before.size(); ++i)
        ASSERT_TRUE(Player().SetRaceState(2, static_cast<std::int32_t>(i) + 1, c.before[i]));
    EXPECT_EQ(Player().WinRace(2, c.won), c.done);
    EXPECT_EQ(Reread().stages.at(2), c.after);
}

// One letter each, so that a row below shows a stage before and after at a glance.
constexpr State L = State::Locked;
constexpr State U = State::Unlocked;
constexpr State C = State::Completed;

// A win unlocks the next race only if that race is locked: {U, C, U} keeps its C. Winning does not
// ask whether the race was unlocked, so race 2 of {U, L, L} can be won while race 1 stays as it
// is. Numbers outside 1 to 3 are refused and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CareerWin,
    ::testing::Values(WinCase{"first win", {U, L, L}, 1, true, {C, U, L}},
                      WinCase{"a won race won again", {C, U, L}, 1, true, {C, U, L}},
                      WinCase{"the next race won already stays won", {U, C, U}, 1, true, {C, C, U}},
                      WinCase{"the last race unlocks nothing", {C, C, U}, 3, true, {C, C, C}},
                      WinCase{"a locked race", {U, L, L}, 2, true, {U, C, U}},
                      WinCase{"no race 4", {U, L, L}, 4, false, {U, L, L}},
                      WinCase{"no race 0", {U, L, L}, 0, false, {U, L, L}}),
    redline_testing::PrintedName());

// A reset of the progress starts the stages over; what the player has earned and bought stays.
TEST_F(CareerTest, AResetOfTheStagesKeepsTheMoneyTheUpgradesAndTheJobs) {
    Play(Player(), Played());
    ASSERT_TRUE(Player().AddEarnings(2, 700));
    Player().ResetStages();
    Career::State expected = Played();
    // The earnings went into the cash too, so 1234 becomes 1934, and the reset must take back
    // neither the cash nor stage 2's own sum.
    expected.cash += 700;
    expected.earnings[2] = 700;
    expected.stages.clear();
    EXPECT_EQ(Reread(), expected);
    // OpenStage refuses a stage that has begun, so its success shows that the reset removed the
    // stage rather than just locking its races.
    EXPECT_TRUE(Player().OpenStage(2, 3));
    EXPECT_THAT(*Player().StageRaces(2),
                ElementsAre(State::Unlocked, State::Locked, State::Locked));
}

TEST_F(CareerTest, ARaceStateIsSetOnlyOnABegunStageAndOnlyToARaceState) {
    EXPECT_FALSE(Player().WinRace(3, 1));
    EXPECT_FALSE(Player().SetRaceState(3, 1, State::Unlocked));
    ASSERT_TRUE(Player().OpenStage(3, 2));
    EXPECT_FALSE(Player().SetRaceState(3, 3, State::Unlocked));
    // None is only an answer for a race that doesn't exist. It can't be stored, and a file holding
    // it as 0 is refused at load.
    EXPECT_FALSE(Player().SetRaceState(3, 2, State::None));
    // A value the enum has no name for; written to the file it would make the career unusable at
    // the next start.
    EXPECT_FALSE(Player().SetRaceState(3, 2, static_cast<State>(7)));
    // Unlike WinRace this touches just the one race, so it can complete race 2 while race 1 is
    // merely unlocked.
    EXPECT_TRUE(Player().SetRaceState(3, 2, State::Completed));
    EXPECT_EQ(Player().RaceState(3, 2), State::Completed);
    EXPECT_EQ(Player().RaceState(3, 3), State::None);
    EXPECT_EQ(Player().RaceState(4, 1), State::None);
    EXPECT_EQ(Reread().stages.at(3), (std::vector<State>{U, C}));
}

}  // namespace
}  // namespace career
