// The save survives what a phone or a desktop does to a game: kills in the middle of a save, a
// full disk, a file-size limit, a folder it may not write, and files it cannot use.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/atomic_file.h"
#include "progress/save_file.h"
#include "save_fixture.h"

namespace progress::testing {
namespace {

namespace fs = std::filesystem;

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using State = LevelRaceState;

/// What a child process sent back before it ended, and how it ended.
struct ChildRun {
    // The raw status from waitpid, to be read with WIFEXITED and WEXITSTATUS, not compared with an
    // exit code directly. It is -1 when no pipe could be made and so no child ran.
    int status = 0;
    std::string report;
};

/// Runs body in a forked child, which ends with body's result as its exit status; what body
/// puts in its string comes back through a pipe. The child never returns into the test.
ChildRun InChild(const std::function<int(std::string&)>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::string report;
        // Stays 99 when body throws, which sets a crash of the body apart from the codes 0 to 3
        // that the bodies in these tests return.
        int status = 99;
        try {
            status = body(report);
        } catch (...) {
            report = "the child threw";
        }
        // One write may take only part of the report, so the loop goes on from what was sent. A
        // failed write ends it and leaves the report short, but the exit status still gets
        // through.
        for (size_t sent = 0; sent < report.size();) {
            const ssize_t n = write(pipeEnds[1], report.data() + sent, report.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        _exit(status);  // no destructor of the parent's objects runs here
    }
    // The parent must close its own copy of the write end: read only reports the end of the data
    // once no process holds that end open.
    close(pipeEnds[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.report.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    // Waiting comes after the pipe is drained. The other way round, a report larger than the
    // pipe's buffer would block the child in write while the parent waited for it to end.
    waitpid(child, &run.status, 0);
    return run;
}

// Flattens the log to text, such as "error: [Save System] ...", because a child logs into its own
// copy of log_, and only text sent through InChild's pipe reaches the parent.
std::string LinesOf(const engine::LogCapture& log) {
    std::string text;
    for (const Line& line : log.Lines())
        text.append(LogLevelName(line.level)).append(": ").append(line.text).append("\n");
    return text;
}

/// The default progress with race 6 in this state.
std::string SaveWithRaceSix(int state) {
    // Takes an int so that the kill test can ask for states beyond the named ones, up to whatever
    // count its children reached.
    PlayerData data;
    data.gameProgress.GetLevelData(6)->state = static_cast<State>(state);
    return ToSaveFileText(data);
}

using SaveDurability = SaveTest;

// --- Kills in the middle of a save -----------------------------------------------------------

TEST_F(SaveDurability, AKillDuringSavesLeavesTheOldOrTheNewSaveWhole) {
    // Each child loads the save, then counts race 6's state up from what the file holds, saving
    // at every step, until it is killed. Counted from the moment its app exists, the kills land
    // in the load, in its first save and all through the later ones (a save takes about 1 ms).
    constexpr int kRounds = 120;
    // In microseconds. The ten delays are combined with seven small offsets, and as 10 and 7 share
    // no factor a pair comes back only after 70 rounds. Round 13, for example, waits 3000 + 6 * 70
    // = 3420.
    constexpr useconds_t kDelays[] = {0, 400, 1500, 3000, 4500, 6000, 7000, 8500, 10000, 14000};
    WriteText(SavePath(), SaveWithRaceSix(0));
    int last = 0;
    for (int round = 0; round < kRounds; ++round) {
        // The child sends one byte through this pipe once its app exists, and the parent's read
        // blocks until then, so the time to fork and start up does not eat into the delay.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child builds its own app on the shared folder and leaves this block only through
        // _exit or the kill, so it can never run the parent's checks or go on to later tests.
        if (child == 0) {
            engine::HeadlessDriver driver;
            driver.GetApp().SetDataFolder(folder_.Path());
            if (write(ready[1], "r", 1) != 1) _exit(1);
            UserPreferences* prefs = UserPreferences::Instance(driver.GetApp());
            LevelData* race = prefs->playerData.gameProgress.GetLevelData(6);
            if (!race) _exit(1);
            for (;;) {
                // Each save holds a number one higher than the save before, so the state found in
                // the file tells which save was the last to land.
                race->state = static_cast<State>(static_cast<int>(race->state) + 1);
                prefs->Save();
            }
        }
        // With the parent's write end closed, a child that dies before it is ready makes read
        // return 0, and the round fails instead of hanging.
        close(ready[1]);
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1) << "round " << round;
        close(ready[0]);
        usleep(kDelays[round % std::size(kDelays)] + static_cast<useconds_t>(round % 7) * 70);
        // SIGKILL cannot be caught or put off, so the child gets no chance to finish the write or
        // tidy up.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False if the child left through _exit(1), for example because the loaded save had no
        // race 6. Such a round would have tested no kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " ended by itself";

        const std::string text = ReadText(SavePath());
        std::string error;
        const std::optional<PlayerData> saved = ParseSaveFileText(text, &error);
        ASSERT_TRUE(saved) << "round " << round << ": " << error << "\n" << text;
        // Parsing alone is not enough: writing the parsed data out again must give the same bytes,
        // so the file holds exactly what one whole save writes.
        ASSERT_EQ(ToSaveFileText(*saved), text) << "round " << round;
        ASSERT_EQ(saved->gameProgress.levelsData.size(), 6u) << "round " << round;
        const int state = static_cast<int>(saved->gameProgress.GetLevelData(6)->state);
        // Equal is allowed, since a child killed before its first save ends leaves the file as it
        // was. With last at 12, the next child starts from 12, so finding 12 or more is right and
        // 11 means a finished save was lost.
        ASSERT_GE(state, last) << "round " << round << " went back to an older save";
        last = state;
    }
    // Without this the test would also pass if every kill came too early and the file never
    // changed from state 0.
    EXPECT_GT(last, 0) << "no child ever finished a save";

    // The writers are gone: the next load clears what they left and keeps the last save.
    Prefs();
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));
    EXPECT_EQ(ReadText(SavePath()), SaveWithRaceSix(last));
}

// --- Leftover temporary saves -----------------------------------------------------------------

/// The process id of a child that has come and gone.
pid_t GoneProcessId() {
    // The child must be waited for: until then its id still belongs to a zombie process and would
    // not count as gone.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(SaveDurability, LeftoverTemporarySavesAreRemovedWhenTheSaveIsLoaded) {
    const std::string gone = std::to_string(GoneProcessId());
    WriteText(SavePath(), SaveWithRaceSix(3));
    // Each leftover is named after the save, the writer's process id and a number, and holds JSON
    // cut off in the middle, as a killed writer would leave it.
    for (int n = 1; n <= 81; ++n)
        WriteText(SavePath() + ".tmp." + gone + "." + std::to_string(n), R"({"gameProgress":{)");
    // A leftover that carries this process's own id must go as well, although that id belongs to a
    // running process. The list of names expected below does not contain it.
    WriteText(SavePath() + ".tmp." + std::to_string(getpid()) + ".1", "");
    // Another file's temporary file and a running writer's (process 1 always runs) are kept.
    WriteText(folder_ / ("records.json.tmp." + gone + ".1"), "{");
    WriteText(SavePath() + ".tmp.1.1", "{");

    EXPECT_EQ(Prefs()->playerData.gameProgress.GetLevelData(6)->state, State::Completed);
    // The exact list also shows that clearing the leftovers adds no log line.
    EXPECT_THAT(log_.Lines(), ElementsAre(Info(kSaving), Info(kCreated)));
    EXPECT_THAT(folder_.Names(), ElementsAre("records.json.tmp." + gone + ".1",
                                             "userPreferences.dat", "userPreferences.dat.tmp.1.1"));
}

// --- A full disk, a file-size limit, a read-only folder ---------------------------------------

struct FullDisk {
    const char* name;
    // How many bytes WriteFault lets through before writes fail as on a full disk.
    size_t bytesThatFit;

    friend void PrintTo(const FullDisk& c, std::ostream* out) { *out << c.name; }
};

class FullDiskSave : public SaveTest, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(FullDiskSave, KeepsTheLastSaveWholeReportsTheFailureAndSavesOnceThereIsRoom) {
    // The first load must come before the fault: it writes the default save, which is the last
    // good save that the failed one has to leave alone.
    UserPreferences* prefs = Prefs();
    prefs->playerData.gameProgress.OnLevelCompleted(1);
    log_.Clear();
    {
        // The fault lasts as long as this object, so the block's end gives the room back for the
        // second Save.
        const engine::WriteFault full(GetParam().bytesThatFit);
        EXPECT_FALSE(prefs->Save());
    }
    EXPECT_FALSE(prefs->LastSaveWritten());
    // An assertion that ends the test, because the checks after it index the first two lines.
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_EQ(log_.Lines()[0], Info(kSaving));
    EXPECT_EQ(log_.Lines()[1].level, engine::LogLevel::Error);
    // The temporary file's name ends in parts that vary from run to run, so the message is matched
    // up to ".tmp." and again from the reason on.
    EXPECT_THAT(log_.Lines()[1].text,
                AllOf(StartsWith("[Save System] Could not save the progress to '" + SavePath() +
                                 "' (cannot write '" + SavePath() + ".tmp."),
                      HasSubstr("': No space left on device); it stays in memory")));
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    // The failed save also removes its own partly written temporary file.
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));

    // The same object saves again with no new change, so the completed race must have stayed in
    // memory through the failure.
    EXPECT_TRUE(prefs->Save());
    EXPECT_TRUE(prefs->LastSaveWritten());
    EXPECT_EQ(ReadText(SavePath()), ToSaveFileText(prefs->playerData));
}

// The limits are taken from the default save's length. "AllButOne" only fails as meant while the
// text saved after OnLevelCompleted(1) is no shorter than that.
INSTANTIATE_TEST_SUITE_P(Bytes, FullDiskSave,
                         ::testing::Values(FullDisk{"Nothing", 0}, FullDisk{"OneByte", 1},
                                           FullDisk{"Half", kDefaultSave.size() / 2},
                                           FullDisk{"AllButOne", kDefaultSave.size() - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDurability, AFullDiskAtTheFirstLoadKeepsTheFileThere) {
    const std::string before = SaveWithRaceSix(3);
    WriteText(SavePath(), before);
    UserPreferences* prefs = nullptr;
    {
        // A load ends with a save of its own, so the fault has to surround Prefs(). Reading must
        // still work and only the writing fail, which is why race 6 is Completed afterwards.
        const engine::WriteFault full(10);
        prefs = Prefs();
    }
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->LastSaveWritten());
    EXPECT_EQ(prefs->playerData.gameProgress.GetLevelData(6)->state, State::Completed);
    EXPECT_EQ(ReadText(SavePath()), before);
}

TEST_F(SaveDurability, AFileSizeLimitOfZeroFailsTheSaveWithoutEndingTheGame) {
    const std::string before = SaveWithRaceSix(3);
    WriteText(SavePath(), before);
    // The limit and the signal setting hold for the whole process, so they are changed in a child
    // and the other tests keep theirs.
    const ChildRun run = InChild([&](std::string& report) {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // write fail with "File too large", an error the save can report.
        std::signal(SIGXFSZ, SIG_IGN);  // as the game does at start-up
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Zero stops the first byte of any regular file. Pipes have no such limit, so the report
        // still gets out.
        limit.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        UserPreferences* prefs = Prefs();
        const bool second = prefs->Save();
        report = LinesOf(log_);
        // Exit status 1 means that a save claimed success, either the one made while loading or
        // the second; 2 above means the limit could not be set.
        return prefs->LastSaveWritten() || second ? 1 : 0;
    });
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.report;
    EXPECT_THAT(run.report, HasSubstr("error: [Save System] Could not save the progress to '" +
                                      SavePath() + "' (cannot write '" + SavePath() + ".tmp."));
    EXPECT_THAT(run.report, HasSubstr("': File too large); it stays in memory\n"));
    EXPECT_EQ(ReadText(SavePath()), before);
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));
}

/// Gives up the rights of root, which may write anywhere, for those of "nobody".
bool BecomeUnprivileged() {
    if (geteuid() != 0) return true;
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // The group goes first, because once the user id is given up the process may no longer change
    // its group. There is no way back to root, so this is called only inside a child.
    return setgid(gid) == 0 && setuid(uid) == 0;
}

TEST_F(SaveDurability, AReadOnlyFolderKeepsTheSaveAndTheFailureIsReported) {
    const std::string before = SaveWithRaceSix(3);
    WriteText(SavePath(), before);
    // Without write permission on the folder no temporary file can be created in it, while the
    // save can still be read.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0555), 0);
    const ChildRun run = InChild([&](std::string& report) {
        if (!BecomeUnprivileged()) return 2;
        UserPreferences* prefs = Prefs();
        const bool won = prefs->playerData.gameProgress.GetLevelData(6)->state == State::Completed;
        prefs->playerData.gameProgress.OnLevelCompleted(1);
        const bool saved = prefs->Save();
        report = LinesOf(log_);
        // Tells the failures apart: 3 if the old progress was not loaded, 1 if a save claimed
        // success, and 2 above if root's rights could not be dropped.
        return !won ? 3 : saved || prefs->LastSaveWritten() ? 1 : 0;
    });
    // Restored before any assertion that may end the test, so that the folder's contents can be
    // removed again.
    chmod(folder_.Path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.report;
    EXPECT_THAT(run.report, HasSubstr("error: [Save System] Could not save the progress to '" +
                                      SavePath() + "' (cannot create '" + SavePath() + ".tmp."));
    EXPECT_THAT(run.report, HasSubstr("': Permission denied); it stays in memory\n"));
    EXPECT_EQ(ReadText(SavePath()), before);
    EXPECT_THAT(folder_.Names(), ElementsAre("userPreferences.dat"));
}

// --- Files that cannot be used as a save ------------------------------------------------------

struct UnusableKind {
    const char* name;
    // Functions of the path rather than fixed text, since the temporary folder is known only when
    // the test runs.
    std::function<void(const std::string& path)> make;
    std::function<std::string(const std::string& path)> reason;

    friend void PrintTo(const UnusableKind& c, std::ostream* out) { *out << c.name; }
};

class UnusableSaveKind : public SaveTest, public ::testing::WithParamInterface<UnusableKind> {};

TEST_P(UnusableSaveKind, IsKeptAsideAndTheGameGoesOnWithTheDefaults) {
    // The bad file has to be in place before the first Prefs(), which is what loads it.
    GetParam().make(SavePath());
    UserPreferences* prefs = Prefs();
    EXPECT_THAT(
        log_.Lines(),
        ElementsAre(Error("[Save System] The save file '" + SavePath() + "' cannot be used (" +
                          GetParam().reason(SavePath()) + "); moved it to '" + SavePath() +
                          ".corrupt' and started from the default progress"),
                    Info(kSaving), Info(kCreated)));
    EXPECT_EQ(prefs->playerData, PlayerData());
    EXPECT_TRUE(prefs->LastSaveWritten());
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    std::error_code ec;
    // symlink_status looks at the link itself. fs::status would follow the moved dangling link and
    // report not_found even though it was kept.
    EXPECT_NE(fs::symlink_status(SavePath() + ".corrupt", ec).type(), fs::file_type::not_found);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableSaveKind,
    ::testing::Values(
        UnusableKind{"NamedPipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
                     [](const std::string& p) {
                         // Opening a pipe for reading normally waits for a writer, and there is
                         // none here, so the load must also get past it without hanging.
                         return "cannot read '" + p + "': it is not a regular file";
                     }},
        UnusableKind{"DanglingLink",
                     [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
                     [](const std::string& p) {
                         // The link's target never exists, yet this must not be taken for a
                         // missing save: the link itself is kept aside like any other unusable
                         // file.
                         return "cannot open '" + p + "': No such file or directory";
                     }},
        UnusableKind{"TooLarge",
                     [](const std::string& p) {
                         // Spaces after the JSON keep it valid, so the size is the only reason to
                         // refuse it.
                         WriteText(p, kDefaultSave +
                                          std::string(UserPreferences::kMaxSaveFileBytes, ' '));
                     },
                     [](const std::string& p) {
                         return "cannot read '" + p + "': larger than 1048576 bytes";
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDurability, AnUnusableSaveThatCannotBeMovedAsideIsNeverWrittenOver) {
    // Takes every name the move may try: ".corrupt" for 0, then ".corrupt.1" to ".corrupt.999".
    for (int n = 0; n < 1000; ++n) {
        // Appending rather than prefixing "." keeps GCC 12's false -Wrestrict quiet at -O3.
        std::string name = SavePath() + ".corrupt";
        if (n) name.append(".").append(std::to_string(n));
        WriteText(name, "earlier");
    }
    WriteText(SavePath(), "{broken");
    const std::string taken = "cannot move '" + SavePath() + "' aside: every name from '" +
                              SavePath() + ".corrupt' to '" + SavePath() + ".corrupt.999' is taken";
    // Loading fails to move the file, and the save that follows is refused for the same reason, so
    // both errors are logged and the broken text stays in place.
    UserPreferences* prefs = Prefs();
    EXPECT_THAT(
        log_.Lines(),
        ElementsAre(
            Error("[Save System] The save file '" + SavePath() +
                  "' cannot be used (not valid JSON: parse error at line 1, column 2: "
                  "syntax error while parsing object key - invalid literal; last read: "
                  "'{b'; expected string literal) and could not be moved aside (" +
                  taken + "); started from the default progress, which is not saved over it"),
            Info(kSaving),
            Error("[Save System] Could not save the progress to '" + SavePath() +
                  "' (the unusable save file there is kept: " + taken + "); it stays in memory"),
            Info(kCreated)));
    EXPECT_FALSE(prefs->LastSaveWritten());
    EXPECT_EQ(ReadText(SavePath()), "{broken");

    // Once a name is free the file goes there, and the progress is saved.
    fs::remove(SavePath() + ".corrupt.500");
    log_.Clear();
    prefs->playerData.gameProgress.OnLevelCompleted(1);
    // Save tries the move again by itself, and only after it succeeds writes the progress to the
    // freed path.
    EXPECT_TRUE(prefs->Save());
    EXPECT_THAT(
        log_.Lines(),
        ElementsAre(Info(kSaving),
                    Warning("[Save System] Moved the unusable save file '" + SavePath() + "' to '" +
                            SavePath() + ".corrupt.500'"),
                    Info("[Save System] Saved the progress to '" + SavePath() + "' again")));
    EXPECT_EQ(ReadText(SavePath() + ".corrupt.500"), "{broken");
    EXPECT_EQ(ReadText(SavePath()), ToSaveFileText(prefs->playerData));
}

}  // namespace
}  // namespace progress::testing
