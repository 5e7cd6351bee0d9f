// WATCH REPLAY on the results screen of the window game: the race just run is shown again, then
// the results are back as they were, and nothing of the player's changes for having watched it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/replay/replay_fixture.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing::kAssets;
using testing::Outcome;
using testing::ReadBytes;
using testing::Redline;
using testing::WriteBytes;

// Race 1's hint card closed half a second into the race and the race won in the green; both cars
// are through at about 20.8 s and the results fade in.
constexpr const char* kRace =
    "0.5 tap StageCarousel\n1.2 tap RaceButton1\n2.01 tap StartMenuClose\n"
    "6.1 press ThrottleButton\n7.7 release ThrottleButton\n8.9 tap UpshiftButton\n"
    "11.25 tap UpshiftButton\n14.8 tap UpshiftButton\n";

struct WindowRun {
    Outcome outcome{};
    std::string save;
    std::string records;
    std::string lastReplay;
    std::string log;  // the game's log file in its data folder
};

// In the window, or headless when headless is set: the same race, frame for frame.
WindowRun Play(const TemporaryFolder& folder, const std::string& name, const std::string& taps,
               bool headless = false) {
    const std::string input = folder.Path() + "/" + name + ".txt";
    WriteBytes(input, std::string(kRace).append(taps));
    const std::string data = folder.Path() + "/" + name;
    std::vector<std::string> args{"play",   "--assets", kAssets, "--data-dir", data,
                                  "--seed", "3",        "--dt",  "0.0166667",  "--exit-after",
                                  "24.5",   "--input",  input};
    if (headless)
        args.push_back("--headless");
    else  // a small window: drawing is most of a window run's time
        args.insert(args.end(), {"--window", "200x434"});
    WindowRun run;
    run.outcome = Redline(args);
    run.save = ReadBytes(data + "/userPreferences.dat");
    run.records = ReadBytes(data + "/records.json");
    run.lastReplay = data + "/replays/last.rlr";
    run.log = ReadBytes(data + "/redline.log");
    return run;
}

bool Logged(const WindowRun& run, const std::string& text) {
    return run.log.find(text) != std::string::npos;
}

TEST(WatchFromResultsTest, ShowsTheRaceJustRunThenTheResultsAsTheyWere) {
    const TemporaryFolder folder("redline-watch-results");
    const WindowRun plain = Play(folder, "plain", "", /*headless=*/true);
    // The tap of the slip button after the watch is one of the results screen's own: it is
    // still there and working.
    const WindowRun watched =
        Play(folder, "watched", "22.3 tap WatchReplayButton\n22.9 tap TimeSlipButton\n");
    ASSERT_EQ(plain.outcome.status, 0) << plain.outcome.err;
    ASSERT_EQ(watched.outcome.status, 0) << watched.outcome.err;

    ASSERT_TRUE(Logged(plain, "Saving User Preferences"));
    EXPECT_FALSE(Logged(plain, "replay: watching"));
    EXPECT_TRUE(Logged(watched, "replay: watching race 1, "));
    EXPECT_TRUE(Logged(watched, "replay: watched at frame "));
    // The race as the journal tells it, its save and its records: as without the watch.
    EXPECT_THAT(watched.outcome.out, HasSubstr("race 1, YOU 11.23 s, POLICE 12.43 s, won\n"));
    EXPECT_EQ(watched.outcome.out.substr(0, watched.outcome.out.find("save file")),
              plain.outcome.out.substr(0, plain.outcome.out.find("save file")));
    EXPECT_EQ(watched.save, plain.save);
    EXPECT_EQ(watched.records, plain.records);
    const Outcome check = Redline({"replay", watched.lastReplay, "--verify", "--assets", kAssets});
    EXPECT_EQ(check.status, 0) << check.err;
}

}  // namespace
}  // namespace game
