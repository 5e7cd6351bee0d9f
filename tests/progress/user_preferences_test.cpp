/*
 * Drives the saved player progress through whole runs on a temporary data folder and compares
 * exact bytes on disk and exact log lines, so a changed message or JSON layout fails here as
 * surely as changed behaviour. Prefs() gives the one instance of a run: getting it the first time
 * reads the save, or builds the default progress, and then saves at once, which is why a saving
 * line precedes the created line throughout. Restart() begins another run on the same folder. A
 * file that opens but makes no sense is moved aside and replaced, while one that may not be opened
 * stays where it is and the run goes on in memory. Failed writes are told in the log and leave the
 * progress in memory.
 */
#include "progress/user_preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>

#include "save_fixture.h"

namespace progress::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using State = LevelRaceState;

// Six races at state 3, in the same compact form and member order that a save writes, so a file
// holding this text can be compared byte for byte after being read and written back.
const std::string kAllCompleted =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
    R"({"stage_id":1,"race_id":2,"state":3},{"stage_id":1,"race_id":3,"state":3},)"
    R"({"stage_id":1,"race_id":4,"state":3},{"stage_id":1,"race_id":5,"state":3},)"
    R"({"stage_id":1,"race_id":6,"state":3}]}})";

using UserPreferencesTest = SaveTest;

// The exact sequence matters: the missing file is noted, the default progress is saved, and only
// then is the instance reported as created.
TEST_F(UserPreferencesTest, FirstRunBuildsTheDefaultProgressAndWritesItAtOnce) {
    UserPreferences* prefs = Prefs();
    ASSERT_NE(prefs, nullptr);
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kNoFile), Info(kSaving), Info(kCreated)));
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    EXPECT_EQ(prefs->playerData, PlayerData());
    EXPECT_EQ(prefs->userPreferencesFile, "/userPreferences.dat");
    EXPECT_EQ(prefs->SavePath(), SavePath());
    EXPECT_EQ(prefs->Object().Name(), "(singleton) UserPreferences");
    // Living in the persistent scene is what lets the object outlast the loading of other scenes.
    EXPECT_EQ(&prefs->Object().GetScene(), &app().PersistentScene());
    // The save is written through a temporary file beside it, so a lone name in the folder also
    // shows that none was left behind.
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));
}

// The missing-file line is absent this time, and the expected lines are those of the second run
// alone.
TEST_F(UserPreferencesTest, ALaterRunReadsTheFileAndWritesItBackUnchanged) {
    Prefs();
    Restart();
    // The rewritten bytes equal the old ones, so only the file time can show that a write took
    // place. Moving it back an hour makes the difference plain even where file times are coarse.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(SavePath(), anHourAgo);
    UserPreferences* prefs = Prefs();
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving), Info(kCreated)));
    EXPECT_EQ(prefs->playerData, PlayerData());
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    EXPECT_GT(std::filesystem::last_write_time(SavePath()), anHourAgo);  // written again
}

// The input differs from a written save in its white space and in race 2 naming race_id before
// stage_id. Both differences are gone after the first save, because the output follows its own
// member order and not that of the file.
TEST_F(UserPreferencesTest, AFileIsRewrittenInTheCompactShape) {
    WriteText(SavePath(),
              "{\n  \"gameProgress\": {\"levelsData\": [\n"
              "    {\"stage_id\": 1, \"race_id\": 1, \"state\": 3},\n"
              "    {\"race_id\": 2, \"stage_id\": 1, \"state\": 2}]}}\n");
    Prefs();
    EXPECT_EQ(ReadText(SavePath()), R"({"gameProgress":{"levelsData":[)"
                                    R"({"stage_id":1,"race_id":1,"state":3},)"
                                    R"({"stage_id":1,"race_id":2,"state":2}]}})");
}

// Reading applies no game rules to the states: neither a fully completed stage nor numbers that
// stand for no known state are corrected or refused.
TEST_F(UserPreferencesTest, HandEditedStatesAreTakenAsTheyAre) {
    WriteText(SavePath(), kAllCompleted);
    GameProgress& progress = Prefs()->playerData.gameProgress;
    for (int race = 1; race <= 6; ++race)
        EXPECT_EQ(progress.GetLevelData(race)->state, State::Completed);
    EXPECT_EQ(ReadText(SavePath()), kAllCompleted);

    // A new run is needed because the first instance has already read its file and would not look
    // at the new text.
    Restart();
    // Locked, Unlocked and Completed are written as 1, 2 and 3, so 0, -12 and 99 match none of
    // them. They still fit in 32 bits, which is all the reader asks, and come back out unchanged.
    const std::string odd =
        R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":0},)"
        R"({"stage_id":1,"race_id":2,"state":-12},)"
        R"({"stage_id":1,"race_id":3,"state":99}]}})";
    WriteText(SavePath(), odd);
    EXPECT_EQ(Prefs()->playerData.gameProgress.GetLevelData(2)->state, static_cast<State>(-12));
    EXPECT_EQ(ReadText(SavePath()), odd);
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving), Info(kCreated)));
}

// Completing race 2 turns its state from 1 to 3 and opens race 3, from 1 to 2. Race 1 stays at 2:
// a win does not complete the races before it.
TEST_F(UserPreferencesTest, SaveAfterACompletionWritesTheNewStates) {
    UserPreferences* prefs = Prefs();
    log_.Clear();
    prefs->playerData.gameProgress.OnLevelCompleted(2);
    prefs->Save();
    // The single line comes from Save(); the completion itself changes memory without logging.
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving)));
    EXPECT_EQ(ReadText(SavePath()),
              R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
              R"({"stage_id":1,"race_id":2,"state":3},{"stage_id":1,"race_id":3,"state":2},)"
              R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
              R"({"stage_id":1,"race_id":6,"state":1}]}})");
}

TEST_F(UserPreferencesTest, TheProgressSurvivesSceneLoadsAndIsNotReadAgain) {
    app().RegisterScene("Menu", [](engine::Scene&) {});
    app().RegisterScene("MAIN_Scene_VORDEL", [](engine::Scene&) {});
    app().LoadSceneNow("Menu");
    UserPreferences* prefs = Prefs();
    prefs->playerData.gameProgress.OnLevelCompleted(1);
    WriteText(SavePath(), kAllCompleted);  // the file is read once per run only
    // LoadScene takes effect while frames run, unlike LoadSceneNow, so the driver has to run
    // before the active scene is checked.
    app().LoadScene("MAIN_Scene_VORDEL");
    driver_->RunFrames(2);
    ASSERT_EQ(app().ActiveScene()->Name(), "MAIN_Scene_VORDEL");
    // The same pointer shows that the scene change neither destroyed the instance nor made a
    // second one.
    ASSERT_EQ(Prefs(), prefs);
    EXPECT_EQ(prefs->playerData.gameProgress.GetLevelData(2)->state, State::Unlocked);
    // Race 3 tells the two sources apart: it is Locked in memory after a win of race 1, but would
    // be Completed had the file written above been read.
    EXPECT_EQ(prefs->playerData.gameProgress.GetLevelData(3)->state, State::Locked);
}

// DES takes a key of 64 bits, hence the eight characters.
TEST_F(UserPreferencesTest, TheDesKeyIsEightAsciiCharactersAndCanBeChanged) {
    EXPECT_EQ(UserPreferences::kDefaultDESKey.size(), 8u);
    EXPECT_EQ(UserPreferences::DESKey, UserPreferences::kDefaultDESKey);
    UserPreferences::DESKey = "abcdefgh";
    EXPECT_EQ(UserPreferences::DESKey, "abcdefgh");
    // The key is static and so shared by the whole process; without this line the tests run later
    // would see the changed one.
    UserPreferences::DESKey = UserPreferences::kDefaultDESKey;
}

// --- A failed write is reported and the game goes on ----------------------------------------

TEST_F(UserPreferencesTest, MissingDataFoldersAreCreated) {
    // Neither of the two folder levels exists yet, so one missing parent is not the only case
    // covered.
    app().SetDataFolder(folder_ / "new/deeper");
    Prefs();
    EXPECT_EQ(ReadText(folder_ / "new/deeper/userPreferences.dat"), kDefaultSave);
}

// Follows one failure through its whole life: told once, kept quiet while it lasts, reported as
// over by the first write that works, and told anew when writing fails again.
TEST_F(UserPreferencesTest, AFailedWriteIsLoggedAndTheProgressStaysInMemory) {
    // An ordinary file where the data folder should be makes creating the folder fail for every
    // user, root included, which permission bits would not do.
    WriteText(folder_ / "blocker", "not a folder");
    app().SetDataFolder(folder_ / "blocker");
    const std::string path = folder_ / "blocker/userPreferences.dat";
    const std::string failure = "[Save System] Could not save the progress to '" + path +
                                "' (cannot create the folder '" + (folder_ / "blocker") +
                                "': Not a directory); it stays in memory";
    // Declared outside the macro so that the pointer is still in scope for the checks that follow
    // it.
    UserPreferences* prefs = nullptr;
    ASSERT_NO_THROW(prefs = Prefs());
    ASSERT_NE(prefs, nullptr);
    // The created line still comes last: a first write that fails does not keep the instance from
    // being made.
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Info(kNoFile), Info(kSaving), Error(failure), Info(kCreated)));
    log_.Clear();
    prefs->playerData.gameProgress.OnLevelCompleted(1);
    ASSERT_NO_THROW(prefs->Save());
    // The failure was told and nothing was saved since: it is not told again.
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving)));
    // With the repeated error left out of the log, this flag is what still tells that the last
    // save did not reach the disk.
    EXPECT_FALSE(prefs->LastSaveWritten());
    EXPECT_EQ(prefs->playerData.gameProgress.GetLevelData(2)->state, State::Unlocked);
    EXPECT_EQ(ReadText(folder_ / "blocker"), "not a folder");

    // Once the file is out of the way its path can become the folder, so the same save path now
    // works without setting the data folder again.
    std::filesystem::remove(folder_ / "blocker");
    log_.Clear();
    ASSERT_TRUE(prefs->Save());
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Info(kSaving),
                            Info("[Save System] Saved the progress to '" + path + "' again")));
    // The successful save in between ended the first failure, so the next one counts as new and is
    // logged.
    WriteText(folder_ / "blocker2", "not a folder");
    log_.Clear();
    // The folder changes under a living instance. The error that follows shows that Save() goes by
    // the folder set now and not by the one it started with.
    app().SetDataFolder(folder_ / "blocker2");
    prefs->Save();
    EXPECT_THAT(log_.Texts(engine::LogLevel::Error),
                ElementsAre(HasSubstr("Could not save the progress")));  // told again
}

// --- A save the game may not open is left alone ---------------------------------------------

struct UnopenableSave {
    // Serves as the suffix of the generated test name, so it may hold only letters, digits and
    // underscores. The test also compares it to tell the link case from the other.
    const char* name;
    // Makes the save path unopenable; false when this user cannot be kept out (root).
    bool (*make)(const std::string& path);
    // The system's own words for the error, expected between the parentheses of the log line.
    std::string reason;

    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const UnopenableSave& c, std::ostream* out) { *out << c.name; }
};

// SaveTest already derives from the GoogleTest fixture class, so only the parameter interface is
// added to it.
class UnopenableSaveFile : public SaveTest, public ::testing::WithParamInterface<UnopenableSave> {};

// The save may be perfectly good but out of reach, so it is neither moved to a .corrupt name nor
// overwritten, and Save() answers false for as long as the run plays on without it.
TEST_P(UnopenableSaveFile, IsLeftInPlaceReportedAndNeverWritten) {
    if (!GetParam().make(SavePath())) GTEST_SKIP() << "this user reads every file";
    UserPreferences* prefs = Prefs();
    // The saving line still appears although nothing is written, so that line alone is no sign of
    // a finished write.
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Error("[Save System] Could not read the save file '" + SavePath() +
                                  "' (" + GetParam().reason +
                                  "); playing on with the default progress in memory, which is "
                                  "not saved there"),
                            Info(kSaving), Info(kCreated)));
    EXPECT_EQ(prefs->playerData, PlayerData());
    prefs->playerData.gameProgress.OnLevelCompleted(1);
    EXPECT_FALSE(prefs->Save());
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));  // nothing set aside
    // symlink_status looks at the link itself and does not follow it. Replacing the path by a new
    // file would have turned the link into a regular file, so the type must be symlink for
    // LinkToItself and for no other case.
    EXPECT_EQ(
        std::filesystem::symlink_status(SavePath()).type() == std::filesystem::file_type::symlink,
        std::string(GetParam().name) == "LinkToItself");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnopenableSaveFile,
                         ::testing::Values(UnopenableSave{"LinkToItself",
                                                          [](const std::string& path) {
                                                              // Following a link that names itself has no end, so
                                                              // the system gives up with this error for root as
                                                              // well, and the case has nothing to skip.
                                                              std::filesystem::create_symlink(path,
                                                                                              path);
                                                              return true;
                                                          },
                                                          "Too many levels of symbolic links"},
                                           UnopenableSave{"NoPermission",
                                                          [](const std::string& path) {
                                                              // The hidden content is all completed and thus
                                                              // differs from the default progress, so the
                                                              // comparison with PlayerData() would fail if the
                                                              // file were read after all.
                                                              WriteText(path, kAllCompleted);
                                                              std::filesystem::permissions(
                                                                  path,
                                                                  std::filesystem::perms::none);
                                                              // Root passes over permission bits and could open
                                                              // the file, which leaves nothing to test; false
                                                              // makes the test skip itself.
                                                              return geteuid() != 0;
                                                          },
                                                          "Permission denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A limit on the size of files stands in for the full disk, because both end a write part-way
// through.
TEST_F(UserPreferencesTest, AFullDiskKeepsTheLastGoodSave) {
    // The default progress goes to disk here, before the limit is set; it is the good save that
    // has to survive.
    UserPreferences* prefs = Prefs();
    prefs->playerData.gameProgress.OnLevelCompleted(1);
    log_.Clear();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
    // one back afterwards.
    rlimit limited = saved;
    limited.rlim_cur = 100;  // the save is about 300 bytes: the write stops part-way
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write returns
    // the error "File too large" instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    prefs->Save();
    // Limit and signal handling belong to the whole process, so both are put back before the first
    // check; a failing ASSERT leaves the function at once and would skip a later restore.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    // An ASSERT, because the lines are indexed below and must exist.
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_EQ(log_.Lines()[0], Info(kSaving));
    EXPECT_EQ(log_.Lines()[1].level, engine::LogLevel::Error);
    // The path that could not be written is the temporary file, not the save. Its name goes on
    // after ".tmp." with parts the test leaves open, so only the beginning is matched.
    EXPECT_THAT(log_.Lines()[1].text,
                HasSubstr("[Save System] Could not save the progress to '" + SavePath() +
                          "' (cannot write '" + SavePath() + ".tmp."));
    EXPECT_THAT(log_.Lines()[1].text, HasSubstr("File too large); it stays in memory"));
    // The old save is still whole and, as the folder listing shows, the partial temporary file has
    // been removed.
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));
    // The win stayed in memory through the failure, so the next save with room enough carries it:
    // race 2 is now at state 2.
    prefs->Save();
    EXPECT_THAT(ReadText(SavePath()), HasSubstr(R"("race_id":2,"state":2)"));
}

// Only the save path itself is read. The cut-off text beside it would fail as JSON, so the clean
// log and the completed race show that it was not looked at.
TEST_F(UserPreferencesTest, ATemporaryFileLeftByACrashIsIgnored) {
    WriteText(SavePath(), kAllCompleted);
    WriteText(SavePath() + ".tmp.4242.1", R"({"gameProgress":{"levelsDa)");
    EXPECT_EQ(Prefs()->playerData.gameProgress.GetLevelData(1)->state, State::Completed);
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving), Info(kCreated)));
}

// --- An unusable save file is kept aside and the default progress used ----------------------

struct UnusableFile {
    // Becomes part of the generated test name, so it is limited to letters, digits and
    // underscores.
    const char* name;
    // A std::string and not a C string, since some cases contain NUL bytes.
    std::string content;
    std::string reason;

    friend void PrintTo(const UnusableFile& c, std::ostream* out) { *out << c.name; }
};

class UnusableSaveFile : public SaveTest, public ::testing::WithParamInterface<UnusableFile> {};

// Moving the file aside comes before the save that follows, so the default progress lands on a
// free path and the player's bytes remain under the .corrupt name exactly as they were.
TEST_P(UnusableSaveFile, IsMovedAsideAndReplacedByTheDefaultProgress) {
    WriteText(SavePath(), GetParam().content);
    UserPreferences* prefs = Prefs();
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Error("[Save System] The save file '" + SavePath() +
                                  "' cannot be used (" + GetParam().reason + "); moved it to '" +
                                  SavePath() + ".corrupt' and started from the default progress"),
                            Info(kSaving), Info(kCreated)));
    EXPECT_EQ(prefs->playerData, PlayerData());
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    EXPECT_EQ(ReadText(SavePath() + ".corrupt"), GetParam().content);
}

// Some inputs are chosen for a near miss. The 60 bytes of Truncated end inside the key "state",
// after its first two letters, so the fault is at column 61. StateBeyond32Bits holds 2^32 + 2,
// which cut down to 32 bits would pass as 2, an unlocked race. Binary gives its length of 3
// because a NUL would otherwise end the text early. DeeplyNestedLists is refused at its 65th
// bracket, long before the 100000 levels could strain the stack. An unknown member is normally
// ignored, but ExtraMemberBeyondAnyNumber shows that its number must still be readable.
INSTANTIATE_TEST_SUITE_P(
    Content, UnusableSaveFile,
    ::testing::Values(
        UnusableFile{"Empty", "",
                     "not valid JSON: parse error at line 1, column 1: syntax error while parsing "
                     "value - unexpected end of input; expected '[', '{', or a literal"},
        UnusableFile{"Truncated", kDefaultSave.substr(0, 60),
                     "not valid JSON: parse error at line 1, column 61: syntax error while "
                     "parsing object key - invalid string: missing closing quote; last read: "
                     "'\"st'; expected string literal"},
        UnusableFile{"Binary", std::string("\xff\xfe\x00", 3),
                     "not valid JSON: a NUL byte at offset 2"},
        UnusableFile{"ZerosAfterTheJson", kDefaultSave + std::string(4, '\0'),
                     "not valid JSON: a NUL byte at offset " + std::to_string(kDefaultSave.size())},
        UnusableFile{"WrongShape", R"({"levelsData":[]})",
                     "not a save file: gameProgress is missing"},
        UnusableFile{"FloatState",
                     R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":1.5}]}})",
                     "not a save file: gameProgress.levelsData[0].state is 1.5, not a 32-bit "
                     "integer"},
        UnusableFile{"StateBeyond32Bits",
                     R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,)"
                     R"("state":4294967298}]}})",
                     "not a save file: gameProgress.levelsData[0].state is 4294967298, not a "
                     "32-bit integer"},
        UnusableFile{"StateBeyondAnyNumber",
                     R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
                     R"({"stage_id":1,"race_id":2,"state":1e999}]}})",
                     "not a save file: gameProgress.levelsData[1].state is 1e999, a number too "
                     "large to read"},
        UnusableFile{"ExtraMemberBeyondAnyNumber",
                     R"({"coins":-1e400,"gameProgress":{"levelsData":[]}})",
                     "not a save file: coins is -1e400, a number too large to read"},
        UnusableFile{"StateName",
                     R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,)"
                     R"("state":"Unlocked"}]}})",
                     "not a save file: gameProgress.levelsData[0].state is a string, not a "
                     "32-bit integer"},
        UnusableFile{"DeeplyNestedLists", std::string(100000, '[') + std::string(100000, ']'),
                     "not valid JSON: nested deeper than 64 levels at line 1, column 65"},
        UnusableFile{"LevelsDataNotAList", R"({"gameProgress":{"levelsData":{"1":2}}})",
                     "not a save file: gameProgress.levelsData is not an array"},
        UnusableFile{"ControlCharactersInAMemberName",
                     "{\"gameProgress\":{\"levelsData\":[]},\"a\\nb\\u0007\":1e999}",
                     "not a save file: a\\nb\\x07 is 1e999, a number too large to read"},
        UnusableFile{"BytesThatAreNotUtf8", "{\"\xff\xfe\":1}",
                     "not valid JSON: parse error at line 1, column 3: syntax error while parsing "
                     "object key - invalid string: ill-formed UTF-8 byte; last read: '\"\\xFF'; "
                     "expected string literal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserPreferencesTest, AnUnreadableSaveIsMovedAsideToo) {
    std::filesystem::create_directory(SavePath());  // unreadable as a file, also for root
    // The file inside lets the last check prove that the folder was moved with its contents and
    // not emptied or made anew.
    WriteText(SavePath() + "/inside", "kept");
    Prefs();
    EXPECT_THAT(log_.Lines(), ElementsAre(Error("[Save System] The save file '" + SavePath() +
                                                "' cannot be used (cannot read '" + SavePath() +
                                                "': it is a folder); moved it to '" + SavePath() +
                                                ".corrupt' and started from the default progress"),
                                          Info(kSaving), Info(kCreated)));
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    EXPECT_EQ(ReadText(SavePath() + ".corrupt/inside"), "kept");
}

// A taken .corrupt name gets a number added, here .corrupt.1, so that an earlier file set aside is
// not overwritten by a later one.
TEST_F(UserPreferencesTest, AnEarlierCorruptFileIsKeptAndTheNewOneNumbered) {
    WriteText(SavePath() + ".corrupt", "first");
    WriteText(SavePath(), "second");
    Prefs();
    EXPECT_THAT(log_.Texts(engine::LogLevel::Error),
                ElementsAre(HasSubstr("moved it to '" + SavePath() + ".corrupt.1'")));
    EXPECT_EQ(ReadText(SavePath() + ".corrupt"), "first");
    EXPECT_EQ(ReadText(SavePath() + ".corrupt.1"), "second");
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
}

// A line break in a folder name would split one log entry into two lines, so control characters of
// a path are shown as escapes. This concerns the message alone: the files are still read and moved
// under their real names.
TEST_F(UserPreferencesTest, ControlCharactersOfThePathAreEscapedInTheLine) {
    const std::string folder = folder_ / "line\nbreak\tand tab";
    std::filesystem::create_directory(folder);
    app().SetDataFolder(folder);
    WriteText(folder + "/userPreferences.dat", "?");
    Prefs();
    // The doubled backslashes put a backslash and a letter into the expected text, where the real
    // path holds a single control character.
    const std::string shown = folder_ / "line\\nbreak\\tand tab/userPreferences.dat";
    ASSERT_THAT(log_.Texts(engine::LogLevel::Error),
                ElementsAre(HasSubstr("[Save System] The save file '" + shown +
                                      "' cannot be used (not valid JSON: ")));
    EXPECT_THAT(log_.Texts(engine::LogLevel::Error)[0],
                HasSubstr("moved it to '" + shown + ".corrupt' and started"));
    EXPECT_EQ(ReadText(folder + "/userPreferences.dat.corrupt"), "?");
}

// The unknown members sit at three depths: stars in a race, coins beside the list and v at the
// top. None is kept in memory, so the save made at startup already writes the file without them.
TEST_F(UserPreferencesTest, ExtraMembersAreIgnoredAndDroppedOnTheNextSave) {
    WriteText(SavePath(), R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,)"
                          R"("state":3,"stars":2}],"coins":5},"v":1})");
    EXPECT_EQ(Prefs()->playerData.gameProgress.GetLevelData(1)->state, State::Completed);
    EXPECT_TRUE(log_.Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(ReadText(SavePath()),
              R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3}]}})");
}

// --- A race without a record never crashes --------------------------------------------------

TEST_F(UserPreferencesTest, AFileWithoutSomeRacesIsUsedAndTheirCompletionChangesNothing) {
    // Races 3, 5 and 6 are absent, and reading does not fill them in from the default progress.
    const std::string gap =
        R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
        R"({"stage_id":1,"race_id":2,"state":2},)"
        R"({"stage_id":1,"race_id":4,"state":1}]}})";
    WriteText(SavePath(), gap);
    UserPreferences* prefs = Prefs();
    GameProgress& progress = prefs->playerData.gameProgress;
    EXPECT_EQ(progress.GetLevelData(3), nullptr);
    log_.Clear();
    // With no record to change, the call only warns. Race 4 does have one and keeps state 1, so
    // the missing race does not open the next either, and the saved bytes equal the ones read.
    progress.OnLevelCompleted(3);
    prefs->Save();
    EXPECT_THAT(log_.Lines(),
                ElementsAre(Warning("[Game Progress] race 3 has no record: its completion "
                                    "changes nothing"),
                            Info(kSaving)));
    EXPECT_EQ(progress.levelsData.size(), 3u);
    EXPECT_EQ(ReadText(SavePath()), gap);
}

}  // namespace
}  // namespace progress::testing
