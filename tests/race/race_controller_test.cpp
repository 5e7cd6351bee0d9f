/*
 * Runs a RaceController through a small scene in a headless app that advances 0.25 s a frame, and
 * checks what the controller does from scene start to race end. The fixture owns the events,
 * variables and results, and its watches subscribe to them before the scene loads, so each raise
 * and write leaves a line in a journal in the order it happened. A test usually calls Launch to
 * get past the get-ready pause, moves the cars by hand with Place or Cross, runs frames, and
 * compares the journal, the timers, the camera and the results. Launch ends by clearing the
 * journal, so lines from scene start do not mix with those a test expects. A watch can also run a
 * callback in the middle of a raise, which shows the state between two steps of the controller.
 */
#include "race/race_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "car/car_timer.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/services/ads.h"
#include "engine/services/ads_screen.h"
#include "framework/bool_variable.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"

namespace race {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Copies the pieces into one string, so a temporary such as a std::to_string result only has to
// live until the call returns.
std::string Text(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

// Both puts the two cars on the line before the same frame runs, which is how the tie cases are
// made.
enum class Crossing { Player, Opponent, Both };

/// Records each raise of an event, or each write of a bool variable, as a line of a shared
/// journal ("_onRaceFinish", "_isRaceFinished=true"), then runs `then`.
class Watch {
public:
    // The journal is held by reference and the watch is subscribed by address, so both must stay
    // in place for as long as events can be raised.
    Watch(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void Raised() { Record(name_); }
    void Written(bool value) { Record(Text({name_, value ? "=true" : "=false"})); }

    // Runs inside the raise or write itself, so it sees the controller halfway through its step.
    // Left empty, the watch only records.
    std::function<void()> then;

private:
    // The line goes in before `then` runs. If `then` writes another watched variable, that line
    // therefore follows the one that caused it, as in "_onPlayerFinishedRace" and then
    // "_isRaceFinished=true".
    void Record(std::string line) {
        journal_.push_back(std::move(line));
        if (then) then();
    }

    std::vector<std::string>& journal_;
    std::string name_;
};

/// One write of a progress variable.
struct ProgressWrite {
    const char* car;
    float value;
    friend bool operator==(const ProgressWrite& a, const ProgressWrite& b) {
        // Comparing through std::string compares the text. Comparing the two pointers would depend
        // on whether equal literals share an address. The values are compared exactly, which the
        // 128-long track allows.
        return std::string(a.car) == b.car && a.value == b.value;
    }
};

// GoogleTest finds this by argument-dependent lookup and uses it to show readable values when a
// comparison fails.
void PrintTo(const ProgressWrite& w, std::ostream* os) {
    *os << w.car << " " << w.value;
}

// Records the writes of one progress variable under a car's label. Both watches append to the same
// vector, so the order of writes across the two variables can be checked as well.
class ProgressWatch {
public:
    ProgressWatch(std::vector<ProgressWrite>& writes, const char* car)
        : writes_(writes), car_(car) {}
    void Written(float value) { writes_.push_back({car_, value}); }

private:
    std::vector<ProgressWrite>& writes_;
    const char* car_;
};

// The track runs from z = 16 to z = 144, 128 long, so progress values are exact in binary.
// Cars are moved by hand; the timers sit on the cars, which are created before the controller.
class RaceControllerTest : public ::testing::Test {
protected:
    // A quarter of a second is exact in binary, so timer sums can be compared with EXPECT_EQ: four
    // frames give exactly 1.0.
    static constexpr float kFrame = 0.25f;
    // Progress is (z - 16) / 128. For example z = 48 gives 32 / 128 = 0.25, and z = 144 gives 1.
    static constexpr float kStartZ = 16.0f;
    static constexpr float kFinishZ = 144.0f;

    // Subscribing comes before loading, so a raise or write made while the scene loads would be
    // recorded too. The build callback is registered once and runs again at each later load of
    // "Race".
    RaceControllerTest() : driver_(kFrame) {
        Subscribe(countdownStart_, countdownStartWatch_);
        Subscribe(raceFinish_, raceFinishWatch_);
        Subscribe(playerFinished_, playerFinishedWatch_);
        Subscribe(isLaunchCountingDown_, countingDownWatch_);
        Subscribe(isRaceFinished_, raceFinishedWatch_);
        playerProgress_.AddListener(
            engine::Action<float>::Of<&ProgressWatch::Written>(&playerProgressWatch_));
        opponentProgress_.AddListener(
            engine::Action<float>::Of<&ProgressWatch::Written>(&opponentProgressWatch_));
        app().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
        app().LoadSceneNow("Race");
    }

    // Creates the objects and stores their addresses in the fixture. After a reload the members
    // point at the new objects, while the events, variables and results wired in below are the
    // same ones as before and keep their contents.
    void Build(engine::Scene& s) {
        engine::SceneObject& start = s.CreateObject("Start");
        start.GetTransform().SetPosition({0.0f, 0.0f, kStartZ});
        engine::SceneObject& finish = s.CreateObject("Finish");
        finish.GetTransform().SetPosition({0.0f, 0.0f, kFinishZ});
        player_ = &s.CreateObject("Player");
        playerTimer_ = &player_->AddComponent<car::CarTimer>();
        playerTimer_->carName = "Player";
        playerTimer_->isPlayerCar = true;
        opponent_ = &s.CreateObject("Police");
        policeTimer_ = &opponent_->AddComponent<car::CarTimer>();
        policeTimer_->carName = "Police";
        // Both cars begin on the start line, so their progress is 0 until a test moves them.
        Place(*player_, kStartZ);
        Place(*opponent_, kStartZ);

        cameraObject_ = &s.CreateObject("CM vcam behind car");
        camera_ = &cameraObject_->AddComponent<engine::VirtualCamera>();
        camera_->follow = camera_->lookAt = player_;
        // These three stages are what CameraHasStages and CameraHasNoStage look for, since
        // freezing the camera takes them away.
        camera_->AddFollow();
        camera_->AddAim();
        camera_->AddNoise();
        // Starts inactive so that the launch has something to switch on.
        cameraObject_->SetActive(false);

        controller_ = &s.CreateObject("Race Controller").AddComponent<RaceController>();
        controller_->_onLaunchCountdownStart = &countdownStart_;
        controller_->_onLaunchCountdownCompleted = &countdownCompleted_;
        controller_->_onRaceFinish = &raceFinish_;
        controller_->_onPlayerFinishedRace = &playerFinished_;
        controller_->_isLaunchCountingDown = &isLaunchCountingDown_;
        controller_->_playerCarProgressInRace = &playerProgress_;
        controller_->_opponentCarProgressInRace = &opponentProgress_;
        controller_->_isRaceFinished = &isRaceFinished_;
        controller_->_isStartMenuOpen = &startMenuOpen_;
        controller_->_raceResults = &results_;
        controller_->cmCamBehindCar = cameraObject_;
        controller_->playerCar = player_;
        controller_->opponentCar = opponent_;
        controller_->startPoint = &start;
        controller_->finishPoint = &finish;
        controller_->playerCarTimer = playerTimer_;
        controller_->policeCarTimer = policeTimer_;
    }

    engine::App& app() { return driver_.GetApp(); }
    // The service belongs to the app and not to the scene, so a mode or screen maker set once
    // holds across reloads.
    engine::Ads& ads() { return app().Service<engine::Ads>(); }

    // Only moves the transform. The controller takes notice in the next frame that runs.
    static void Place(engine::SceneObject& car, float z) {
        car.GetTransform().SetPosition({0.0f, 0.0f, z});
    }

    /// Runs through the get-ready pause, then ends the countdown the way the countdown display
    /// does.
    void Launch() {
        // With a 1.5 s delay this is 1.75 s, or seven frames: the pause begins in the first and
        // the countdown starts in the seventh. That needs a time scale of 1 and no card or advert
        // up.
        driver_.RunFor(RaceController::kGetReadyDelay + kFrame);
        isLaunchCountingDown_.SetValue(false);
        countdownCompleted_.Raise();
        // Drops the lines of the scene start and the countdown, so that later comparisons of the
        // whole journal hold finish events alone.
        journal_.clear();
    }

    /// Puts the car or cars exactly on the finish line and runs one frame.
    void Cross(Crossing who) {
        // Each test excludes the other car, so Both passes the two of them. A car that is not
        // named stays where it was, which may be on the line from an earlier crossing.
        if (who != Crossing::Opponent) Place(*player_, kFinishZ);
        if (who != Crossing::Player) Place(*opponent_, kFinishZ);
        driver_.RunFrames(1);
    }

    // This is not the opposite of CameraHasNoStage: with some stages removed and others left, both
    // are false. Tests check the two together to catch a partial freeze.
    bool CameraHasStages() const { return camera_->Follow() && camera_->Aim() && camera_->Noise(); }
    bool CameraHasNoStage() const {
        return !camera_->Follow() && !camera_->Aim() && !camera_->Noise();
    }

    framework::GameEvent countdownStart_;
    framework::GameEvent countdownCompleted_;
    framework::GameEvent raceFinish_;
    framework::GameEvent playerFinished_;
    framework::BoolVariable isLaunchCountingDown_;
    framework::BoolVariable isRaceFinished_;
    framework::BoolVariable startMenuOpen_;  // no card unless a test puts one up
    framework::FloatVariable playerProgress_;
    framework::FloatVariable opponentProgress_;
    // Outlives a scene reload like the events and variables, so the controller has to empty it at
    // scene start.
    RaceResults results_;

    // Declared before the watches because they take a reference to it when they are constructed.
    std::vector<std::string> journal_;
    Watch countdownStartWatch_{journal_, "_onLaunchCountdownStart"};
    Watch raceFinishWatch_{journal_, "_onRaceFinish"};
    Watch playerFinishedWatch_{journal_, "_onPlayerFinishedRace"};
    Watch countingDownWatch_{journal_, "_isLaunchCountingDown"};
    Watch raceFinishedWatch_{journal_, "_isRaceFinished"};
    // Shared by the two progress watches below, and declared ahead of them for the same reason as
    // the journal.
    std::vector<ProgressWrite> progress_;
    ProgressWatch playerProgressWatch_{progress_, "player"};
    ProgressWatch opponentProgressWatch_{progress_, "opponent"};

    // Set by Build and replaced at each load, so a pointer copied from here before a reload must
    // not be used after it.
    engine::SceneObject* player_ = nullptr;
    engine::SceneObject* opponent_ = nullptr;
    engine::SceneObject* cameraObject_ = nullptr;
    engine::VirtualCamera* camera_ = nullptr;
    car::CarTimer* playerTimer_ = nullptr;
    car::CarTimer* policeTimer_ = nullptr;
    RaceController* controller_ = nullptr;
    engine::HeadlessDriver driver_;  // last: its app unsubscribes from the assets above

private:
    // The overloads differ in the callback: a game event carries no value and records its bare
    // name, while a bool variable passes the value that was written.
    static void Subscribe(framework::GameEvent& event, Watch& watch) {
        event.AddListener(engine::Action<>::Of<&Watch::Raised>(&watch));
    }
    static void Subscribe(framework::BoolVariable& variable, Watch& watch) {
        variable.AddListener(engine::Action<bool>::Of<&Watch::Written>(&watch));
    }
};

// --- Scene start ------------------------------------------------------------------------------

TEST_F(RaceControllerTest, SceneStartEmptiesLastRacesResultsAndSetsBothFlagsUnderTheBanner) {
    // What the previous race scene left behind in the shared assets and the ads.
    results_.AddResult("Police", 9.5f, false);
    // Both flags begin at the opposite of the value the scene start should give them.
    isLaunchCountingDown_.SetValue(false);
    isRaceFinished_.SetValue(true);
    ads().ShowBanner(engine::BannerPosition::Top, engine::BannerType::Banner);
    journal_.clear();
    // What each flag write finds: ads initialised, banner hidden, results emptied.
    std::vector<std::string> seen;
    // Called from within each flag write. It shows that the ads are initialised, the old banner
    // hidden and the results emptied before the first flag changes, and that the new banner is
    // still not up at the second.
    const auto look = [&] {
        seen.push_back(Text({ads().Initialized() ? "initialised" : "not initialised",
                             ads().BannerVisible() ? ", banner, " : ", no banner, ",
                             std::to_string(results_.results.size()), " results"}));
    };
    countingDownWatch_.then = look;
    raceFinishedWatch_.then = look;
    engine::LogCapture logs;

    driver_.RunFrames(1);

    EXPECT_THAT(journal_, ElementsAre("_isLaunchCountingDown=true", "_isRaceFinished=false"));
    EXPECT_THAT(seen, ElementsAre("initialised, no banner, 0 results",
                                  "initialised, no banner, 0 results"));
    EXPECT_TRUE(ads().BannerVisible());
    ASSERT_FALSE(logs.Lines().empty());
    EXPECT_EQ(logs.Lines().back().text, "[Ads] banner shown at the bottom (smart banner)");
}

TEST_F(RaceControllerTest, TheCountdownStartsOnceAfterOneAndAHalfSecondsOfGameTime) {
    const struct {
        float timeScale;
        // The pause counts scaled time. At scale 0.5 a frame is worth 0.125 s, so 1.5 s takes 12
        // frames; at scale 2 it is worth 0.5 s and takes 3.
        int framesAfterStart;  // frames after the scene's first frame until the countdown starts
    } cases[] = {{1.0f, 6}, {0.5f, 12}, {2.0f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeScale);
        app().LoadSceneNow("Race");
        app().GetTime().SetTimeScale(c.timeScale);
        driver_.RunFrames(1);
        // The first frame left this flag true. Lowering it makes the write of true at the
        // countdown's start a real change.
        isLaunchCountingDown_.SetValue(false);
        journal_.clear();
        // Stops one frame short, so an early start is caught here and a late one by the single
        // frame that follows.
        driver_.RunFrames(c.framesAfterStart - 1);
        EXPECT_THAT(journal_, IsEmpty());
        driver_.RunFrames(1);
        EXPECT_THAT(journal_, ElementsAre("_onLaunchCountdownStart", "_isLaunchCountingDown=true"));
        // Forty more frames would reveal a second start, because the journal would grow beyond its
        // two lines.
        driver_.RunFrames(40);
        EXPECT_EQ(journal_.size(), 2u);
        journal_.clear();
    }
}

/// An advert screen that only knows whether its interstitial is up: all the race asks of one.
class InterstitialScreen final : public engine::AdsScreen {
public:
    void ShowBanner(engine::BannerPosition) override {}
    void HideBanner() override {}
    void ShowInterstitial() override { up_ = true; }
    void CloseInterstitial() override { up_ = false; }
    // Stays false even after ShowBanner, since the pause is meant to wait for interstitials and
    // not for banners.
    bool BannerShown() const override { return false; }
    bool InterstitialShown() const override { return up_; }

private:
    bool up_ = false;
};

// The pause waits for the player: it begins in the first frame in which neither the hint card
// nor an interstitial advert is up, whichever goes last, and runs its 1.5 s from there.
TEST_F(RaceControllerTest, TheGetReadyPauseBeginsOnceTheCardAndTheAdvertAreGone) {
    const struct {
        const char* name;
        int cardGoneBefore;    // the frame in which the card is first down; 0: never up
        int advertGoneBefore;  // the same for the advert
    } cases[] = {
        {"card closed at once", 1, 0},
        {"card closed at 0.5 s", 3, 0},
        {"card closed at 4 s", 17, 0},
        {"card closed at 10 s", 41, 0},
        {"advert gone after the card", 3, 17},
        {"advert gone before the card", 17, 3},
        {"advert alone", 0, 9},
    };
    ads().SetScreenMaker([](engine::App&) { return std::make_unique<InterstitialScreen>(); });
    ads().SetMode(engine::AdsMode::Placeholder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app().LoadSceneNow("Race");
        // The variable keeps its value across reloads, so each case sets it outright, also when no
        // card is wanted.
        startMenuOpen_.SetValue(c.cardGoneBefore > 0);
        if (c.advertGoneBefore > 0) ads().ShowInterstitial();
        journal_.clear();
        const int last = std::max(c.cardGoneBefore, c.advertGoneBefore);
        int startedIn = 0;
        // Allows two frames beyond the expected one. If the countdown never starts, startedIn
        // stays 0 and the comparison below fails instead of the loop running on.
        for (int frame = 1; frame <= last + 8 && startedIn == 0; ++frame) {
            // Closing happens before the frame runs, so the frame with this number is the first
            // without the card. Card 17 and advert 3 therefore give a start in frame 17 + 6 = 23.
            if (frame == c.cardGoneBefore) startMenuOpen_.SetValue(false);
            if (frame == c.advertGoneBefore) ads().Placeholder()->CloseInterstitial();
            driver_.RunFrames(1);
            if (std::find(journal_.begin(), journal_.end(), "_onLaunchCountdownStart") !=
                journal_.end())
                startedIn = frame;
        }
        // Six frames of 0.25 s after the one in which the last of them went.
        EXPECT_EQ(startedIn, std::max(last, 1) + 6);
    }
}

// --- Launch -----------------------------------------------------------------------------------

TEST_F(RaceControllerTest, TheLaunchSwitchesToTheBehindCarCameraAndStartsBothTimersTogether) {
    // One second in, still inside the get-ready pause. The launch hangs on the completed event
    // alone, so raising it by hand is enough.
    driver_.RunFrames(4);
    EXPECT_FALSE(cameraObject_->ActiveSelf());
    EXPECT_EQ(playerTimer_->GetTime(), 0.0f);
    EXPECT_EQ(policeTimer_->GetTime(), 0.0f);
    countdownCompleted_.Raise();
    // No frame runs between the raise and this check, so the camera must be switched on within the
    // raise itself.
    EXPECT_TRUE(cameraObject_->ActiveSelf());
    driver_.RunFrames(4);
    EXPECT_EQ(playerTimer_->GetTime(), 1.0f);
    EXPECT_EQ(policeTimer_->GetTime(), 1.0f);
}

TEST_F(RaceControllerTest, WhileDisabledTheControllerIgnoresTheLaunch) {
    driver_.RunFrames(1);
    // A disabled controller must neither switch the camera nor start the timers. Once it is
    // enabled again, a new raise has to work as usual.
    controller_->SetEnabled(false);
    countdownCompleted_.Raise();
    driver_.RunFrames(2);
    EXPECT_FALSE(cameraObject_->ActiveSelf());
    EXPECT_EQ(playerTimer_->GetTime(), 0.0f);
    controller_->SetEnabled(true);
    countdownCompleted_.Raise();
    EXPECT_TRUE(cameraObject_->ActiveSelf());
}

// --- Progress ---------------------------------------------------------------------------------

TEST_F(RaceControllerTest, EveryFrameEachCarsProgressIsWrittenRawThenClamped) {
    // The raw value reaches the listeners before the clamped one. With the player at z = -48 they
    // see (-48 - 16) / 128 = -0.5 and then 0, and the variable ends the frame at 0.
    const struct {
        float playerZ;
        float opponentZ;
        float playerRaw;
        float opponentRaw;
    } cases[] = {
        {-48.0f, 208.0f, -0.5f, 1.5f},  // behind the start, past the finish
        {16.0f, 48.0f, 0.0f, 0.25f},    {80.0f, 80.0f, 0.5f, 0.5f},
        {80.0f, 80.0f, 0.5f, 0.5f},  // unchanged positions are written again
        {144.0f, -16.0f, 1.0f, -0.25f}, {400.0f, 144.0f, 3.0f, 1.0f},
    };
    const auto clamp01 = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    Launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerZ);
        progress_.clear();
        Place(*player_, c.playerZ);
        Place(*opponent_, c.opponentZ);
        driver_.RunFrames(1);
        EXPECT_THAT(progress_, ElementsAre(ProgressWrite{"player", c.playerRaw},
                                           ProgressWrite{"player", clamp01(c.playerRaw)},
                                           ProgressWrite{"opponent", c.opponentRaw},
                                           ProgressWrite{"opponent", clamp01(c.opponentRaw)}));
        EXPECT_EQ(playerProgress_.Value(), clamp01(c.playerRaw));
        EXPECT_EQ(opponentProgress_.Value(), clamp01(c.opponentRaw));
    }
}

// --- Finishing --------------------------------------------------------------------------------

struct FinishCase {
    const char* name;
    // Cars that have crossed stay on the line during the later crossings, so the exact journal
    // comparison also shows that they do not finish again.
    std::vector<Crossing> crossings;               // a frame each, two frames apart
    std::vector<std::vector<std::string>> raised;  // in each crossing's frame
    std::vector<std::string> places;               // car names, first place first
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class FinishOrderTest : public RaceControllerTest,
                        public ::testing::WithParamInterface<FinishCase> {};

// For each crossing, runs two idle frames and then the crossing frame, and compares everything
// raised since the last one. The idle frames give the cars different times, so the places follow
// from the times unless both cross together.
TEST_P(FinishOrderTest, EachCrossingRaisesItsEventsInItsFrameAndEntersTheStoppedTime) {
    const FinishCase& c = GetParam();
    Launch();
    bool playerAcross = false;
    for (size_t i = 0; i < c.crossings.size(); ++i) {
        SCOPED_TRACE(i);
        driver_.RunFrames(2);
        Cross(c.crossings[i]);
        // Once true it stays true, because the camera has to remain frozen when the opponent
        // crosses later.
        playerAcross = playerAcross || c.crossings[i] != Crossing::Opponent;
        EXPECT_EQ(journal_, c.raised[i]);
        journal_.clear();
        // The behind-car camera freezes at the player's finish and only then.
        EXPECT_EQ(CameraHasNoStage(), playerAcross);
        EXPECT_EQ(CameraHasStages(), !playerAcross);
    }
    EXPECT_TRUE(isRaceFinished_.Value());
    std::vector<std::string> places;
    for (const RaceResult& r : results_.results) places.push_back(r.carName);
    EXPECT_EQ(places, c.places);
    driver_.RunFrames(3);  // the timers stay stopped at the entered times
    for (const RaceResult& r : results_.results) {
        // Picks the timer by the result's own flag and not by its position, since the order
        // differs from case to case.
        const car::CarTimer& timer = r.isPlayerCar ? *playerTimer_ : *policeTimer_;
        EXPECT_EQ(r.carName, timer.CarName());
        EXPECT_EQ(r.time, timer.GetTime());
        EXPECT_TRUE(timer.CarCompletedRace());
    }
}

using C = Crossing;

// Covers both orders and the tie. The race end comes with the second car, whichever that is, and
// an opponent crossing first raises nothing. The last argument names each test after its case, so
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FinishOrderTest,
    ::testing::Values(
        FinishCase{"PlayerFirst",
                   {C::Player, C::Opponent},
                   {{"_onPlayerFinishedRace"}, {"_onRaceFinish", "_isRaceFinished=true"}},
                   {"Player", "Police"}},
        FinishCase{"OpponentFirst",
                   {C::Opponent, C::Player},
                   {{}, {"_onPlayerFinishedRace", "_onRaceFinish", "_isRaceFinished=true"}},
                   {"Police", "Player"}},
        // Both timers started together, so the times are equal: the player, added first, stays
        // in front.
        FinishCase{"SameFrame",
                   {C::Both},
                   {{"_onPlayerFinishedRace", "_onRaceFinish", "_isRaceFinished=true"}},
                   {"Player", "Police"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the order inside one frame. The player's timer completes before the event, while the camera
// freeze and the result entry come after it. The race-finish event comes after both results are
// entered but before the finished flag is set.
TEST_F(RaceControllerTest, FinishListenersRunBeforeTheirStepGoesOn) {
    std::vector<std::string> seen;
    playerFinishedWatch_.then = [&] {
        seen.push_back(Text({playerTimer_->CarCompletedRace() ? "completed" : "running",
                             CameraHasStages() ? ", camera following, " : ", camera frozen, ",
                             std::to_string(results_.results.size()), " results"}));
    };
    raceFinishWatch_.then = [&] {
        seen.push_back(Text({isRaceFinished_.Value() ? "finished, " : "not finished, ",
                             std::to_string(results_.results.size()), " results"}));
    };
    Launch();
    Cross(Crossing::Both);
    EXPECT_THAT(seen,
                ElementsAre("completed, camera following, 0 results", "not finished, 2 results"));
    ASSERT_EQ(results_.results.size(), 2u);
    EXPECT_EQ(results_.results[0].time, results_.results[1].time);
}

TEST_F(RaceControllerTest, EachFinishCheckReadsTheFinishedFlagAfresh) {
    // A listener of the player's finish ends the race: the opponent crossing in the same frame
    // is not entered and the race end is not raised.
    playerFinishedWatch_.then = [&] { isRaceFinished_.SetValue(true); };
    Launch();
    Cross(Crossing::Both);
    EXPECT_EQ(journal_,
              (std::vector<std::string>{"_onPlayerFinishedRace", "_isRaceFinished=true"}));
    // The player's own step still goes on after the listener returns, so that result is entered.
    // The opponent's check comes later, finds the flag set and leaves the police timer running.
    EXPECT_FALSE(policeTimer_->CarCompletedRace());
    ASSERT_EQ(results_.results.size(), 1u);
    EXPECT_TRUE(results_.results[0].isPlayerCar);
}

TEST_F(RaceControllerTest, ThePlayerFinishesOnlyOnce) {
    Launch();
    driver_.RunFrames(2);
    Cross(Crossing::Player);
    const float time = playerTimer_->GetTime();
    journal_.clear();
    driver_.RunFrames(2);  // staying past the line
    // Back before the line, at progress 84 / 128, so the next Cross is a true second crossing and
    // not just a car standing still.
    Place(*player_, 100.0f);
    driver_.RunFrames(2);
    Cross(Crossing::Player);  // back across the line
    driver_.RunFrames(2);
    EXPECT_THAT(journal_, IsEmpty());
    EXPECT_EQ(results_.results, (std::vector<RaceResult>{{"Player", time, true}}));
    EXPECT_EQ(playerTimer_->GetTime(), time);
    // The opponent has not moved from the start line, so the race is still open and only the
    // player's single result exists.
    EXPECT_FALSE(isRaceFinished_.Value());
}

TEST_F(RaceControllerTest, AfterTheRaceEndsOnlyTheProgressChanges) {
    Launch();
    Cross(Crossing::Both);
    // A copy, so that any entry added or changed later shows up in the comparison at the end.
    const std::vector<RaceResult> results = results_.results;
    const float playerTime = playerTimer_->GetTime();
    const float policeTime = policeTimer_->GetTime();
    journal_.clear();
    // The moves take each car back before the finish and over it again: the player at 80 and then
    // 200, the opponent at 16 and then 144. Neither may raise an event, add a result or restart a
    // timer.
    const struct {
        float playerZ;
        float opponentZ;
        float playerProgress;
        float opponentProgress;
    } moves[] = {
        {80.0f, 400.0f, 0.5f, 1.0f}, {200.0f, 16.0f, 1.0f, 0.0f}, {48.0f, 144.0f, 0.25f, 1.0f}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.playerZ);
        Place(*player_, m.playerZ);
        Place(*opponent_, m.opponentZ);
        driver_.RunFrames(1);
        EXPECT_EQ(playerProgress_.Value(), m.playerProgress);
        EXPECT_EQ(opponentProgress_.Value(), m.opponentProgress);
    }
    EXPECT_THAT(journal_, IsEmpty());
    EXPECT_EQ(results_.results, results);
    EXPECT_EQ(playerTimer_->GetTime(), playerTime);
    EXPECT_EQ(policeTimer_->GetTime(), policeTime);
    EXPECT_TRUE(isRaceFinished_.Value());
}

}  // namespace
}  // namespace race
