// Races recorded by each way of playing one, played again headless and checked frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/backend/headless/headless_driver.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game_assets.h"
#include "game/play/play_session.h"
#include "game/replay/replay_check.h"
#include "game/replay/replay_recorder.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/race_screen.h"
#include "game/window/keyboard_controls.h"
#include "progress/user_preferences.h"
#include "tests/game/play_fixture.h"
#include "tests/game/replay/replay_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

using ::testing::HasSubstr;
using testing::kAssets;
using testing::Outcome;
using testing::ReadBytes;
using testing::Redline;
using testing::WriteBytes;
using InputKind = engine::EventSystem::InputKind;

TEST(ReplayVerifyTest, ASimRaceChecksOutFrameForFrame) {
    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/race4.rlr";
    ASSERT_FALSE(testing::RaceFourSeed99().empty());
    WriteBytes(file, testing::RaceFourSeed99());
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "replay ok: race 4, 1134 frames, YOU 11.05 s, POLICE 11.87 s, won\n");
    EXPECT_EQ(run.err, "");
    // Runs of equal frame times and one hash a frame: small.
    EXPECT_LT(testing::RaceFourSeed99().size(), 20u * 1024u);
}

// The sim closes a new player's hint card through its button in the first frame, as a finger
// would: the tap is the recording's first input, so the check replays it like any other.
TEST(ReplayVerifyTest, TheSimsTapOnTheHintCardIsRecorded) {
    const Replay replay = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    EXPECT_TRUE(replay.startCard);
    EXPECT_FALSE(replay.advertUp);
    ASSERT_GE(replay.inputs.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ReplayInput& in = replay.inputs[i];
        EXPECT_EQ(in.frame, 1u);
        EXPECT_EQ(in.kind, i == 0 ? InputKind::Down : InputKind::Up);
        ASSERT_GT(in.target, 0u);
        EXPECT_EQ(replay.targets[in.target - 1], kStartMenuClose);
    }
}

// A race begun behind an advert by a player with a win, so without the card: the recording keeps
// both, and the check puts both back, so the race waits for the recorded tap on the advert as it
// did. Told the other way round, the check parts from the recording.
TEST(ReplayVerifyTest, ARaceBegunBehindAnAdvertWithoutTheCardChecksOut) {
    engine::LogCapture quiet;
    Replay recorded;
    {
        engine::AssetDatabase db;
        LoadGameAssets(db, kAssets);
        engine::HeadlessDriver driver(1.0f / 60.0f);
        engine::App& app = driver.GetApp();
        app.SetShown(false);
        app.KeepDataInMemory();
        RegisterGameScenes(app, db);
        progress::UserPreferences* prefs = progress::UserPreferences::Instance(app);
        ASSERT_NE(prefs, nullptr);
        prefs->playerData.gameProgress.GetLevelData(1)->state = progress::LevelRaceState::Completed;
        engine::Ads& ads = app.Service<engine::Ads>();
        ads.SetMode(engine::AdsMode::Placeholder);
        ads.ShowInterstitial();
        ReplayRecorder recorder(app, db, Replay::DataHash{},
                                [&recorded](const Replay& r, bool) { recorded = r; });
        app.LoadSceneNow(StageOf(db, 1).gameplayScene);
        driver.RunFrames(30);
        const auto* advert = app.PersistentScene().Find("AdInterstitial");
        ASSERT_NE(advert, nullptr);
        app.Service<engine::UiSystem>().UpdateLayouts();
        const engine::Vector2 at = advert->GetComponent<engine::RectTransform>()->ScreenCenter();
        app.Service<engine::EventSystem>().PointerDown(at.x, at.y);
        app.Service<engine::EventSystem>().PointerUp(at.x, at.y);
        driver.RunFrames(150);  // past the countdown's start, 90 frames after the tap
        recorder.Finish();
    }
    EXPECT_FALSE(recorded.startCard);
    EXPECT_TRUE(recorded.advertUp);
    ASSERT_EQ(recorded.Frames(), 180u);

    const struct {
        const char* name;
        bool startCard;
        bool advertUp;
        bool checksOut;
    } cases[] = {{"as recorded", false, true, true},
                 {"without the advert", false, false, false},
                 {"with the card", true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Replay replay = recorded;
        replay.startCard = c.startCard;
        replay.advertUp = c.advertUp;
        engine::AssetDatabase db;  // fresh: the recording's run left its state in the last one
        LoadGameAssets(db, kAssets);
        const ReplayCheck check = VerifyReplay(db, replay);
        EXPECT_EQ(check.frames, 180u);
        EXPECT_EQ(check.firstDifference == 0, c.checksOut) << check.firstDifference;
    }
}

// The check of a replay's first frames only, as the fuzzing plays them: it stops at the limit,
// and an edit past it goes unseen.
TEST(ReplayVerifyTest, ACheckOfTheFirstFramesStopsAtTheLimit) {
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, kAssets);
    Replay replay = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    replay.hashes[40] ^= 1u;
    const struct {
        size_t limit;
        size_t frames;
        size_t firstDifference;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {40, 40, 0}, {41, 41, 41}, {SIZE_MAX, 1134, 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const ReplayCheck check = VerifyReplay(db, replay, c.limit);
        EXPECT_EQ(check.frames, c.frames);
        EXPECT_EQ(check.firstDifference, c.firstDifference);
    }
}

// A race, then "next" into race 2: the recording is of the last race, begun in a session whose
// generator, clocks and shared data had moved on through the menu and race 1. Race 1 was won, so
// race 2 starts without the hint card, and its recording says so.
TEST(ReplayVerifyTest, AHeadlessPlayRecordsItsLastRaceAndItChecksOut) {
    const TemporaryFolder folder("redline-replay-test");
    const std::string input = folder.Path() + "/input.txt";
    WriteBytes(input,
               "0.5 tap StageCarousel\n1.2 tap RaceButton1\n2.01 tap StartMenuClose\n"
               "6.1 press ThrottleButton\n7.7 release ThrottleButton\n8.9 tap UpshiftButton\n"
               "11.25 tap UpshiftButton\n14.8 tap UpshiftButton\n22.5 tap NextButton\n"
               "26.5 press ThrottleButton\n28.0 release ThrottleButton\n29.1 tap UpshiftButton\n"
               "31.5 tap UpshiftButton\n34.8 tap UpshiftButton\n");
    const std::string file = folder.Path() + "/play.rlr";
    const Outcome play =
        Redline({"play", "--headless", "--assets", kAssets, "--data-dir", folder.Path() + "/data",
                 "--seed", "5", "--input", input, "--exit-after", "45.5", "--record", file});
    ASSERT_EQ(play.status, 0) << play.err;
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("replay ok: race 2, "));
    EXPECT_THAT(run.out, HasSubstr(", YOU "));
    const Replay replay = ReadReplayFile(file);
    EXPECT_FALSE(replay.startCard);
    EXPECT_FALSE(replay.advertUp);
}

// The window's race, driven from the keyboard at frame times that change every frame (as a real
// clock's do), kept by the window as replays/last.rlr.
TEST(ReplayVerifyTest, AWindowRaceAtChangingFrameTimesChecksOut) {
    engine::LogCapture quiet;
    const testing::TempDataFolder data("redline_replay_window");
    PlaySettings options = testing::PlayOptions("MAIN_Scene_VORDEL", data);
    engine::AssetDatabase db;
    LoadPlayAssets(options, db);
    engine::SdlOptions window;
    window.fixedFrameTime = 1.0f / 60.0f;  // the manual clock; the frame source sets each frame
    engine::SdlDriver driver(window);
    const float steps[] = {1.0f / 60.0f, 0.0191f, 1.0f / 75.0f, 0.0163f, 1.0f / 50.0f, 0.0147f};
    size_t frame = 0;
    driver.SetFrameSource([&] { return steps[frame++ % std::size(steps)]; });
    PlaySession session(driver.GetApp(), db, options, {}, /*keepLastReplay=*/true);
    KeyboardControls keys(driver.GetApp());
    // Enter taps the hint card's OK half a second in; Space holds the throttle through the
    // count, then each press is a shift.
    const double presses[][2] = {{4.6, 6.2}, {7.4, 7.5}, {9.7, 9.8}, {13.2, 13.3}, {15.5, 15.6}};
    size_t next = 0;
    bool down = false;
    bool cardClosed = false;
    driver.SetBeforeFrame([&] {
        const double t = driver.GetApp().GetTime().TimeSinceStart();
        if (!cardClosed && t >= 0.5) {
            keys.OnKey("Return", true);
            cardClosed = true;
        }
        if (next < std::size(presses) && !down && t >= presses[next][0]) {
            keys.OnKey("Space", true);
            down = true;
        } else if (down && t >= presses[next][1]) {
            keys.OnKey("Space", false);
            down = false;
            ++next;
        }
        keys.BeforeFrame();
    });
    const std::string last = data.Path() + "/" + kLastReplayFile;
    while (!std::filesystem::exists(last) && driver.GetApp().GetTime().TimeSinceStart() < 40.0)
        driver.RunFrames(1);
    ASSERT_TRUE(std::filesystem::exists(last));

    const Replay replay = ReadReplayFile(last);
    EXPECT_EQ(std::set<float>(replay.frameTimes.begin(), replay.frameTimes.end()).size(),
              std::size(steps));
    // Enter's tap and the five presses of Space.
    EXPECT_EQ(std::count_if(replay.inputs.begin(), replay.inputs.end(),
                            [](const ReplayInput& in) { return in.kind == InputKind::Down; }),
              6);
    EXPECT_LT(std::filesystem::file_size(last), 20u * 1024u);
    const ReplayCheck check = VerifyReplay(db, replay);
    EXPECT_EQ(check.firstDifference, 0u) << check.summary;
    EXPECT_EQ(check.frames, replay.Frames());
    EXPECT_THAT(check.summary, HasSubstr(", YOU "));

    // A first finish is the race's record, so its run is also kept as the race's best.
    const std::string best = data.Path() + "/" + BestReplayFile(replay.stage, replay.race);
    ASSERT_TRUE(std::filesystem::exists(best));
    EXPECT_EQ(ReadReplayFile(best).hashes, replay.hashes);
}

// One input moved to another frame: the check names the first frame that no longer matches,
// the earlier of the two.
struct EditCase {
    const char* name;
    InputKind kind;  // the first (or last) input of this kind on this element is moved
    const char* element;
    bool last;
    int frames;  // later by this many (earlier when negative)
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ReplayEditTest, TheCheckFailsAtTheEditedFrame) {
    Replay replay = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    const auto element =
        std::find(replay.targets.begin(), replay.targets.end(), std::string(GetParam().element));
    ASSERT_NE(element, replay.targets.end());
    const uint32_t target = static_cast<uint32_t>(element - replay.targets.begin()) + 1;
    const auto chosen = [&](const ReplayInput& in) {
        return in.kind == GetParam().kind && in.target == target;
    };
    auto input = std::find_if(replay.inputs.begin(), replay.inputs.end(), chosen);
    if (GetParam().last)
        input = std::find_if(replay.inputs.rbegin(), replay.inputs.rend(), chosen).base() - 1;
    ASSERT_NE(input, replay.inputs.end());
    const uint32_t was = input->frame;
    input->frame = static_cast<uint32_t>(static_cast<int>(was) + GetParam().frames);
    // Still in order: the edit moves one input, not the others.
    ASSERT_TRUE(input == replay.inputs.begin() || (input - 1)->frame <= input->frame);
    ASSERT_TRUE(input + 1 == replay.inputs.end() || (input + 1)->frame >= input->frame);

    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/edited.rlr";
    WriteBytes(file, EncodeReplay(replay));
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const uint32_t first = std::min(was, input->frame);
    EXPECT_THAT(run.err, HasSubstr("the race parts from its recording at frame " +
                                   std::to_string(first) + " of 1134 ("));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayEditTest,
    ::testing::Values(
        EditCase{"throttle let go 4 frames late", InputKind::Up, "ThrottleButton", true, 4},
        EditCase{"first shift 3 frames early", InputKind::Down, "UpshiftButton", false, -3},
        EditCase{"first shift 1 frame late", InputKind::Down, "UpshiftButton", false, 1},
        EditCase{"first throttle 1 frame early", InputKind::Down, "ThrottleButton", false, -1},
        EditCase{"the hint card closed 1 frame late", InputKind::Up, "StartMenuClose", false, 1}),
    redline_testing::PrintedName{});

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The replayed race is won and the results screen asks to save it, but the replay keeps its data
// in memory: the player's data folder, its save and its replays are as they were, and nothing
// is written anywhere else either.
TEST(ReplayVerifyTest, ReplayingAWinSavesNothingAndRecordsNothing) {
    const TemporaryFolder home("redline-replay-home");
    const TemporaryFolder scratch("redline-replay-tmp");
    const std::string file = home.Path() + "/race4.rlr";
    WriteBytes(file, testing::RaceFourSeed99());
    // The player's own data: race 1 open, the rest locked, and a kept replay.
    const std::string userData = home.Path() + "/data/redline";
    std::filesystem::create_directories(userData + "/replays");
    const std::string save =
        R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
        R"({"stage_id":1,"race_id":2,"state":1},{"stage_id":1,"race_id":3,"state":1},)"
        R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
        R"({"stage_id":1,"race_id":6,"state":1}]}})";
    WriteBytes(userData + "/userPreferences.dat", save);
    WriteBytes(userData + "/replays/last.rlr", "kept");
    const std::vector<std::string> before = testing::FilesUnder(home.Path());

    const ScopedEnv xdg("XDG_DATA_HOME", home.Path() + "/data");
    const ScopedEnv user("HOME", home.Path());
    const ScopedEnv tmp("TMPDIR", scratch.Path());
    engine::LogCapture log;
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(", won\n"));
    EXPECT_TRUE(log.Contains("Saving User Preferences"));  // asked, and nothing written
    EXPECT_EQ(testing::FilesUnder(home.Path()), before);
    EXPECT_EQ(ReadBytes(userData + "/userPreferences.dat"), save);
    EXPECT_EQ(ReadBytes(userData + "/replays/last.rlr"), "kept");
    EXPECT_TRUE(testing::FilesUnder(scratch.Path()).empty());
}

// Other authored data would race differently: refused unless forced. Here the change is one no
// race reads, so the forced replay still checks out.
TEST(ReplayVerifyTest, AReplayOfOtherAuthoredDataIsRefusedUnlessForced) {
    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/race4.rlr";
    WriteBytes(file, testing::RaceFourSeed99());
    const std::string assets = folder.Path() + "/assets";
    std::filesystem::copy(kAssets, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/quests/workshop.json", std::ios::app) << "\n";

    const Outcome refused = Redline({"replay", file, "--verify", "--assets", assets});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, HasSubstr("\"" + file + "\" was recorded with other authored data"));
    EXPECT_THAT(refused.err, HasSubstr("; --force plays it anyway\n"));
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1);

    const Outcome forced = Redline({"replay", file, "--verify", "--force", "--assets", assets});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_THAT(forced.out, ::testing::StartsWith("replay ok: race 4, 1134 frames"));
}

// An edited file whose inputs tap RETRY on the results and whose frames go on past the scene
// that loads: the check follows the new scene (never the cars of the old) and names the tap.
TEST(ReplayVerifyTest, AFileThatGoesOnPastASceneItsInputsLoadFailsCleanly) {
    Replay replay = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    replay.targets.push_back("TryAgainButton");
    const uint32_t retry = static_cast<uint32_t>(replay.targets.size());
    for (uint32_t frame : {1100u, 1110u, 1120u, 1128u}) {
        replay.inputs.push_back({frame, InputKind::Down, retry, 32768, 32768});
        replay.inputs.push_back({frame + 1, InputKind::Up, retry, 32768, 32768});
    }
    std::stable_sort(replay.inputs.begin(), replay.inputs.end(),
                     [](const ReplayInput& a, const ReplayInput& b) { return a.frame < b.frame; });
    replay.frameTimes.resize(replay.Frames() + 120, 1.0f / 60.0f);
    replay.hashes.resize(replay.frameTimes.size(), 0u);

    const TemporaryFolder folder("redline-replay-test");
    const std::string file = folder.Path() + "/retry.rlr";
    WriteBytes(file, EncodeReplay(replay));
    const Outcome run = Redline({"replay", file, "--verify", "--assets", kAssets});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("parts from its recording at frame 1102 of 1254 ("));
}

}  // namespace
}  // namespace game
