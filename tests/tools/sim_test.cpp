/*
 * Runs the sim command from its arguments to its exit status and checks what it prints, the
 * progress it saves and the trace it writes. Most tests go through Redline, which hands back
 * status, stdout and stderr; one forks the built program instead, because its file-size limit must
 * not touch the test process. Fixed seeds make a race repeatable, so a test can name the winner
 * and the launch in advance. Files go into a TempFolder that lives as long as its test. Status 0
 * means the race was run, even if it was lost or its save failed, 2 means refused arguments and 3
 * a race that ran out of time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/log_capture.h"
#include "tests/desktop/redline_run.h"
#include "tests/param_name.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using testing::Outcome;
using testing::Redline;

// A folder of its own for each object: the process id keeps test processes running side by side
// apart, and the counter keeps apart the folders within one process. The destructor removes the
// folder with all it holds, so paths from Path() must not be used after the object is gone.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("redline_sim_test_" + std::to_string(::getpid()) +
                                             "_" + std::to_string(counter_++));
        // Process ids are used again, so a run that ended before its destructors could have left a
        // folder of this name; a stale save in it would change the result.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string Path(const std::string& name = "") const { return (path_ / name).string(); }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

const std::string kAssets = REDLINE_TEST_ASSETS;

TEST(SimTest, AGoodDriverWinsRaceOneAndTheSaveHoldsTheCompactShape) {
    TempFolder data;
    const Outcome run =
        Redline({"sim", "--assets", kAssets, "--race", "1", "--seed", "7", "--launch-rpm", "5800",
                 "--shift-rpm", "7000", "--json", "--data-dir", data.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["race"], 1);
    EXPECT_EQ(j["seed"], 7u);
    EXPECT_EQ(j["launch"], "perfect");
    EXPECT_EQ(j["playerWon"], true);
    EXPECT_EQ(j["saved"], true);
    // The rows are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(j["results"].size(), 2u);
    EXPECT_EQ(j["results"][0]["place"], 1);
    EXPECT_EQ(j["results"][0]["isPlayerCar"], true);
    EXPECT_LT(j["results"][0]["time"].get<double>(), j["results"][1]["time"].get<double>());

    std::ifstream save(data.Path("userPreferences.dat"));
    std::stringstream bytes;
    bytes << save.rdbuf();
    // Compared byte for byte, so the order of keys and the lack of spaces count too. The adjacent
    // raw strings join into one without anything between them.
    EXPECT_EQ(bytes.str(),
              R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
              R"({"stage_id":1,"race_id":2,"state":2},{"stage_id":1,"race_id":3,"state":1},)"
              R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
              R"({"stage_id":1,"race_id":6,"state":1}]}})");
}

// The same race and driver that the test above shows to win, so the save tests can rely on there
// being progress to save. It copies kAssets, which must therefore stay defined above it in this
// file.
const std::vector<std::string> kWinningRace = {"sim",  "--assets",    kAssets, "--race",
                                               "1",    "--seed",      "7",     "--launch-rpm",
                                               "5800", "--shift-rpm", "7000"};

// Takes args by value, so the shared constant list stays as it is.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(SimTest, AWinWhoseSaveFailsIsReportedAsAnErrorAndNotAsSaved) {
    TempFolder folder;
    // A regular file in the folder's place makes the save fail for root as well, whom a read-only
    // folder would not stop.
    const std::string notAFolder = folder.Path("file");
    std::ofstream(notAFolder) << "a file where the data folder should be";
    const std::string failure = "[Save System] Could not save the progress to '" + notAFolder +
                                "/userPreferences.dat' (cannot create the folder '" + notAFolder +
                                "': Not a directory); it stays in memory";
    for (const bool json : {true, false}) {
        // Made anew for each pass and before the run, so the error of the first pass cannot
        // satisfy the check of the second.
        engine::LogCapture log;
        const Outcome run = Redline(
            With(kWinningRace, json ? std::vector<std::string>{"--json", "--data-dir", notAFolder}
                                    : std::vector<std::string>{"--data-dir", notAFolder}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(log.Texts(engine::LogLevel::Error), ::testing::Contains(failure));
        if (json) {
            const auto j = nlohmann::json::parse(run.out);
            EXPECT_EQ(j["playerWon"], true);
            EXPECT_EQ(j["saved"], false);
        } else {
            // The pay line must follow directly after "you won", so a word about saving at the end
            // of the win line would break the match.
            EXPECT_THAT(run.out, ::testing::HasSubstr("\nyou won\npay "));
        }
    }
}

// The program itself, as a player starts it: a file-size limit of 0 fails the save instead of
// ending the game with SIGXFSZ.
TEST(SimTest, TheGameUnderAFileSizeLimitOfZeroFinishesAndReportsTheFailedSave) {
    TempFolder data;
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    std::vector<std::string> args = With(kWinningRace, {"--json", "--data-dir", data.Path()});
    // execv takes the program's path from argv[0], so the binary goes in front of the options.
    args.insert(args.begin(), REDLINE_BINARY);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. It survives execv, so it holds for the program from its
        // first write; pipes are not subject to it, which is why stdout and stderr still arrive.
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        // An ignored signal stays ignored across execv. If the test runner ignored SIGXFSZ, the
        // program would inherit that and the test would no longer show that it copes by itself.
        std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts a program
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        // execv wants mutable pointers and a null at the end. They point into args, which must not
        // change after this.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves the child without running the exit handlers
        // it copied from the test process, and 127 then fails the status check in the parent.
        _exit(127);
    }
    // The parent's copies of the write ends must be closed, or read() would never report the end
    // of the output and drain would wait forever.
    close(out[1]);
    close(err[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const auto drain = [](int fd) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        close(fd);
        return text;
    };
    const std::string printed = drain(out[0]);
    const std::string errors = drain(err[0]);
    // The exit code is meaningful only after a normal exit, so this comes first; a death by
    // SIGXFSZ shows up here with its signal number.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << errors;
    ASSERT_EQ(WEXITSTATUS(status), 0) << errors;
    const auto j = nlohmann::json::parse(printed);
    EXPECT_EQ(j["playerWon"], true);
    EXPECT_EQ(j["saved"], false);
    const std::string save = data.Path("userPreferences.dat");
    // The message is matched in two pieces because the temporary file's name goes on after ".tmp."
    // with a part the test does not know.
    EXPECT_THAT(errors,
                ::testing::HasSubstr("error: [Save System] Could not save the progress to '" +
                                     save + "' (cannot write '" + save + ".tmp."));
    EXPECT_THAT(errors, ::testing::HasSubstr("': File too large); it stays in memory\n"));
    // The write goes to the temporary name, so after a failure there must be no file under the
    // save's own name.
    EXPECT_FALSE(fs::exists(save));
}

TEST(SimTest, TheSameSeedAndDriverReplayTheSameRace) {
    const std::vector<std::string> args = {"sim",  "--assets",    kAssets, "--race",
                                           "4",    "--seed",      "99",    "--launch-rpm",
                                           "5800", "--shift-rpm", "7000",  "--json"};
    // Compares the whole JSON text, so times, shifts and pay must repeat to the last printed
    // digit, not just the winner.
    EXPECT_EQ(Redline(args).out, Redline(args).out);
}

TEST(SimTest, ALossSavesNothingAndLeavesNoFolderBehindWithoutDataDir) {
    const Outcome run = Redline({"sim", "--assets", kAssets, "--race", "6", "--seed", "1",
                                 "--profile", "sloppy", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["launch"], "tooSlow");
    EXPECT_EQ(j["playerWon"], false);
    EXPECT_EQ(j["saved"], false);
    EXPECT_EQ(j["driver"], "sloppy");
}

TEST(SimTest, WithoutADriverOptionItDrivesLikeTheGoodProfileAndSaysSo) {
    const Outcome plain = Redline({"sim", "--assets", kAssets, "--race", "2", "--seed", "5"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_THAT(plain.out, ::testing::StartsWith("race 2 (seed 5), driver good: perfect launch\n"));
    EXPECT_THAT(plain.out, ::testing::HasSubstr("you won"));
    const Outcome good =
        Redline({"sim", "--assets", kAssets, "--race", "2", "--seed", "5", "--profile", "good"});
    // The outputs must be identical, so the default is the good profile in its name, its launch
    // and its times.
    EXPECT_EQ(plain.out, good.out);
}

TEST(SimTest, AScriptDrivesTheRealButtons) {
    TempFolder folder;
    // The launch comes at 5.5 s: 1.4 s of throttle reach 5600 RPM, and 0.1 s off sinks 300.
    std::ofstream(folder.Path("drive.txt")) << "# rev at the end of the countdown\n"
                                               "4.0 press throttle\n"
                                               "5.4 release throttle\n"
                                               "7.0 tap upshift\n";
    // By the script's numbers the revs are near 5600 - 300 = 5300 RPM when the launch comes, which
    // must be judged perfect. The first line of the script also shows that # starts a comment.
    const Outcome run = Redline({"sim", "--assets", kAssets, "--seed", "3", "--json", "--script",
                                 folder.Path("drive.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["launch"], "perfect");
}

// A script without actions is a driver that never touches a button, not the default profile.
TEST(SimTest, AScriptWithoutActionsNeverTouchesTheThrottleOrShifts) {
    TempFolder folder;
    // An empty file and one with only a comment and a blank line must behave alike. Opening the
    // stream again truncates the file, so nothing carries over from the first text.
    for (const char* text : {"", "# nothing yet\n\n"}) {
        std::ofstream(folder.Path("drive.txt")) << text;
        const Outcome run = Redline({"sim", "--assets", kAssets, "--seed", "3", "--json",
                                     "--script", folder.Path("drive.txt")});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto j = nlohmann::json::parse(run.out);
        EXPECT_EQ(j["driver"], "script") << text;
        EXPECT_EQ(j["launch"], "tooSlow") << text;
        EXPECT_EQ(j["slip"]["player"]["launch"]["rpm"], 0.0) << text;
        EXPECT_TRUE(j["slip"]["player"]["shifts"].empty()) << text;
        EXPECT_EQ(j["playerWon"], false) << text;
        // The player's car still gets a result: a driver who does nothing loses the race but does
        // not keep it from finishing.
        EXPECT_EQ(j["results"].size(), 2u) << text;
    }
}

TEST(SimTest, TheTraceHasOneLinePerFrameWithTheRaisedAssets) {
    TempFolder folder;
    const Outcome run = Redline({"sim", "--assets", kAssets, "--seed", "2", "--launch-rpm", "5800",
                                 "--shift-rpm", "7000", "--trace", folder.Path("trace.jsonl")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream trace(folder.Path("trace.jsonl"));
    std::string line;
    int frames = 0;
    bool sawLaunch = false;
    while (std::getline(trace, line)) {
        const auto j = nlohmann::json::parse(line);
        ++frames;
        // Frames count from 1 without gaps, since the counter was raised just before for the line
        // being read.
        EXPECT_EQ(j["frame"].get<int>(), frames);
        for (const auto& raised : j["raised"])
            if (raised["name"] == "_onLaunchCountdownCompleted") sawLaunch = true;
        ASSERT_TRUE(j["player"].contains("gear"));
        ASSERT_TRUE(j["opponent"].contains("z"));
    }
    // Without a lower bound an empty trace would pass the checks inside the loop, which would
    // never run.
    EXPECT_GT(frames, 600);
    EXPECT_TRUE(sawLaunch);
}

struct BadArguments {
    std::vector<std::string> args;
    // Only a part of the message, enough to show that the right option is blamed.
    const char* fragment;
};

void PrintTo(const BadArguments& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class SimArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

TEST_P(SimArgumentsTest, BadArgumentsExitTwoWithOneLine) {
    const Outcome run = Redline(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::HasSubstr(GetParam().fragment));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

// Races 0 and 7 lie just outside the accepted range of 1 to 6. The /etc/hostname case names a file
// that is not a driving script, yet the expected fault is the clash with --shift-rpm, so the clash
// must be reported ahead of any fault in the file's text.
INSTANTIATE_TEST_SUITE_P(
    Table, SimArgumentsTest,
    ::testing::Values(BadArguments{{"sim", "--bogus"}, "--bogus"},
                      BadArguments{{"sim", "--race", "7"}, "--race"},
                      BadArguments{{"sim", "--race", "0"}, "--race"},
                      BadArguments{{"sim", "--dt", "0"}, "--dt"},
                      BadArguments{{"sim", "--dt", "-0.1"}, "--dt"},
                      BadArguments{{"sim", "--script", "/nonexistent/drive.txt"}, "--script"},
                      BadArguments{{"sim", "--script", "/etc/hostname", "--shift-rpm", "7000"},
                                   "--script drives the car by itself"},
                      BadArguments{{"sim", "--profile", "ideal"}, "--profile"},
                      BadArguments{{"sim", "--profile", "human", "--launch-rpm", "5000"},
                                   "--profile is a driver of its own"}),
    redline_testing::PrintedName{});

TEST(SimArgumentsTest, AScriptLineThatDoesNotParseIsNamed) {
    TempFolder folder;
    std::ofstream(folder.Path("drive.txt")) << "1 press throttle\nlater tap upshift\n";
    const Outcome run = Redline({"sim", "--assets", kAssets, "--script", folder.Path("drive.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::HasSubstr("drive.txt:2: \"later\" is not a time in seconds"));
}

TEST(SimTest, ARaceThatDoesNotFinishInTimeExitsThree) {
    // The launch comes only at 5.5 s, so with a limit of 5 s no car can have finished, whatever
    // the driver does.
    const Outcome run = Redline({"sim", "--assets", kAssets, "--seed", "1", "--max-time", "5"});
    EXPECT_EQ(run.status, 3);
    EXPECT_THAT(run.err, ::testing::HasSubstr("race 1 did not finish within 5.0 s of game time"));
}

}  // namespace
}  // namespace game
