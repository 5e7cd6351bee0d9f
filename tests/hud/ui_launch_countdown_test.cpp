#include "hud/ui_launch_countdown.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "car/car_timer.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/number_format.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "race/race_controller.h"
#include "race/race_results.h"
#include "tests/hud/time_readouts.h"
#include "tests/param_name.h"

namespace hud {
namespace {

using ::testing::ElementsAre;

struct FormatCase {
    float time;
    int fontSize;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.time << " at size " << c.fontSize;
}

class LaunchCountdownFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LaunchCountdownFormat, PutsThePointAndHundredthsInTheSizeTag) {
    UI_LaunchCountdown countdown;
    countdown.fractionDigitsFontSize = GetParam().fontSize;
    EXPECT_EQ(countdown.FormatCountdownText(GetParam().time), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchCountdownFormat,
    ::testing::Values(FormatCase{3.0f, 100, "3<size=100>.00</size>"},
                      FormatCase{2.5f, 100, "2<size=100>.50</size>"},
                      FormatCase{0.07f, 100, "0<size=100>.07</size>"},
                      FormatCase{0.0f, 100, "0<size=100>.00</size>"},
                      FormatCase{12.25f, 100, "12<size=100>.25</size>"},
                      // Just below a whole second: the next second, never 100 hundredths.
                      FormatCase{2.996f, 100, "3<size=100>.00</size>"},
                      // The font size changes the number in the tag and nothing else.
                      FormatCase{2.5f, 60, "2<size=60>.50</size>"},
                      FormatCase{2.996f, 7, "3<size=7>.00</size>"},
                      FormatCase{12.25f, 1000, "12<size=1000>.25</size>"}));

class LaunchCountdownReadout : public ::testing::TestWithParam<testing::TimeReadout> {};

TEST_P(LaunchCountdownReadout, ShowsTheTimeRoundedToTheHundredth) {
    UI_LaunchCountdown countdown;
    const testing::TimeReadout& r = GetParam();
    EXPECT_EQ(countdown.FormatCountdownText(r.seconds),
              std::string(r.whole).append("<size=100>.").append(r.hundredths).append("</size>"));
}

INSTANTIATE_TEST_SUITE_P(Table, LaunchCountdownReadout, ::testing::ValuesIn(testing::kTimeReadouts),
                         redline_testing::PrintedName{});

/// Records the game time of its Start: the moment the scene starts running.
class StartClock : public engine::Component {
public:
    double startedAt = -1.0;

protected:
    void Start() override { startedAt = GetTime().TimeSinceStart(); }
};

// The display on its panel, the shared assets it uses, and a journal of what it shows after each
// frame and of each launch. Frames of 0.25 s keep every time exact in binary.
class LaunchCountdownTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    LaunchCountdownTest() : driver_(kFrame) {
        completed_.AddListener(engine::Action<>::Of<&LaunchCountdownTest::OnLaunch>(this));
        app().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
    }

    virtual void Build(engine::Scene& s) {
        engine::SceneObject& panel = s.CreateObject("Countdown");
        group_ = &panel.AddComponent<engine::CanvasGroup>();
        group_->alpha = 0.0f;
        text_ = &s.CreateObject("Text", &panel).AddComponent<engine::Text>();
        countdown_ = &panel.AddComponent<UI_LaunchCountdown>();
        countdown_->_onLaunchCountdownCompleted = &completed_;
        countdown_->_onLaunchCountdownStart = &start_;
        countdown_->_launchCountdownTime = &length_;
        countdown_->_isLaunchCountingDown = &countingDown_;
        countdown_->countdownText = text_;
        countdown_->canvasGroup = group_;
    }

    /// Loads the scene with a countdown of this length, the flag set as the race sets it.
    void Load(float length) {
        length_.SetStartValue(length);
        countingDown_.SetValue(true);
        app().LoadSceneNow("Race");
    }

    engine::App& app() { return driver_.GetApp(); }
    double Now() { return app().GetTime().TimeSinceStart(); }
    bool Alive() { return app().ActiveScene()->Find("Countdown") != nullptr; }

    /// Runs frames, journalling after each one the time and the text shown, or "gone".
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            driver_.RunFrames(1);
            std::string line = engine::FormatFixed(Now(), 2);
            line.append(" ").append(Alive() ? text_->GetText() : std::string("gone"));
            journal_.push_back(line);
        }
    }

    void OnLaunch() {
        ++launches_;
        launchedAt_ = Now();
        std::string line = "launch at ";
        line.append(engine::FormatFixed(Now(), 2));
        line.append(countingDown_.Value() ? ", counting" : ", not counting");
        line.append(", showing ").append(text_->GetText());
        journal_.push_back(line);
    }

    engine::LogCapture log_;
    framework::GameEvent start_;
    framework::GameEvent completed_;
    framework::FloatVariable length_;
    framework::BoolVariable countingDown_;
    std::vector<std::string> journal_;
    int launches_ = 0;
    double launchedAt_ = -1.0;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* group_ = nullptr;
    engine::Text* text_ = nullptr;
    UI_LaunchCountdown* countdown_ = nullptr;
};

// Ends below zero on purpose: 0.4 s leaves 0.15, then -0.10, which must show as the zero.
TEST_F(LaunchCountdownTest, ShowsTheLengthForASecondCountsDownThenLaunchesAndGoes) {
    Load(0.4f);
    text_->SetText("authored");
    start_.Raise();
    EXPECT_EQ(text_->GetText(), "0<size=100>.40</size>");
    EXPECT_EQ(group_->alpha, 1.0f);  // at once, no fade

    Frames(9);
    EXPECT_THAT(journal_, ElementsAre("0.25 0<size=100>.40</size>", "0.50 0<size=100>.40</size>",
                                      "0.75 0<size=100>.40</size>", "1.00 0<size=100>.40</size>",
                                      "1.25 0<size=100>.15</size>",
                                      // Listeners run before the text changes, flag cleared.
                                      "launch at 1.50, not counting, showing 0<size=100>.15</size>",
                                      "1.50 0<size=100>.00</size>", "1.75 0<size=100>.00</size>",
                                      "2.00 gone", "2.25 gone"));
    EXPECT_EQ(launches_, 1);
}

TEST_F(LaunchCountdownTest, NothingRunsBeforeTheCountdownStarts) {
    Load(0.4f);
    text_->SetText("authored");
    Frames(12);
    EXPECT_EQ(text_->GetText(), "authored");
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_EQ(launches_, 0);
    EXPECT_TRUE(countingDown_.Value());
}

TEST_F(LaunchCountdownTest, LaunchesOnceAndLeavesTheFlagCleared) {
    Load(0.5f);
    start_.Raise();
    Frames(20);
    EXPECT_EQ(launches_, 1);
    EXPECT_FALSE(countingDown_.Value());
    EXPECT_FALSE(Alive());
}

struct TimingCase {
    float timeScale;
    float length;
    /// Game time from the countdown start to the launch.
    double toLaunch;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << "scale " << c.timeScale << ", length " << c.length;
}

class LaunchCountdownTiming : public LaunchCountdownTest,
                              public ::testing::WithParamInterface<TimingCase> {};

// The launch comes 1 s plus the length after the start, in game time, in the first frame at or
// past it; a length of 0 or less launches in the first frame after the delay.
TEST_P(LaunchCountdownTiming, LaunchesOneSecondPlusTheLengthAfterTheStart) {
    const TimingCase& c = GetParam();
    Load(c.length);
    app().GetTime().SetTimeScale(c.timeScale);
    Frames(3);
    const double startedAt = Now();
    start_.Raise();
    Frames(static_cast<int>(std::ceil((c.toLaunch + 2.0) / (kFrame * c.timeScale))));
    EXPECT_EQ(launches_, 1);
    EXPECT_NEAR(launchedAt_ - startedAt, c.toLaunch, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, LaunchCountdownTiming,
                         ::testing::Values(TimingCase{1.0f, 2.0f, 3.0}, TimingCase{0.5f, 2.0f, 3.0},
                                           TimingCase{2.0f, 2.0f, 3.0},
                                           TimingCase{2.0f, 0.75f, 2.0},
                                           TimingCase{1.0f, 0.6f, 1.75},
                                           TimingCase{1.0f, 0.0f, 1.25},
                                           TimingCase{1.0f, -1.0f, 1.25}));

// The whole chain from scene start: the race controller's get-ready pause, then the countdown.
class LaunchCountdownInRace : public LaunchCountdownTest {
protected:
    void Build(engine::Scene& s) override {
        clock_ = &s.CreateObject("Clock").AddComponent<StartClock>();
        LaunchCountdownTest::Build(s);
        engine::SceneObject& startPoint = s.CreateObject("Start");
        engine::SceneObject& finishPoint = s.CreateObject("Finish");
        finishPoint.GetTransform().SetPosition({0.0f, 0.0f, 400.0f});
        engine::SceneObject& player = s.CreateObject("Player");
        engine::SceneObject& police = s.CreateObject("Police");
        engine::SceneObject& camera = s.CreateObject("Camera");
        camera.SetActive(false);

        auto& controller = s.CreateObject("Race Controller").AddComponent<race::RaceController>();
        controller._onLaunchCountdownStart = &start_;
        controller._onLaunchCountdownCompleted = &completed_;
        controller._onRaceFinish = &raceFinish_;
        controller._onPlayerFinishedRace = &playerFinished_;
        controller._isLaunchCountingDown = &countingDown_;
        controller._playerCarProgressInRace = &playerProgress_;
        controller._opponentCarProgressInRace = &opponentProgress_;
        controller._isRaceFinished = &raceFinished_;
        controller._isStartMenuOpen = &startMenuOpen_;
        controller._raceResults = &results_;
        controller.cmCamBehindCar = &camera;
        controller.playerCar = &player;
        controller.opponentCar = &police;
        controller.startPoint = &startPoint;
        controller.finishPoint = &finishPoint;
        controller.playerCarTimer = &player.AddComponent<car::CarTimer>();
        controller.policeCarTimer = &police.AddComponent<car::CarTimer>();
    }

    framework::GameEvent raceFinish_;
    framework::GameEvent playerFinished_;
    framework::FloatVariable playerProgress_;
    framework::FloatVariable opponentProgress_;
    framework::BoolVariable raceFinished_;
    framework::BoolVariable startMenuOpen_;  // no card: the race starts with the scene
    race::RaceResults results_;
    StartClock* clock_ = nullptr;
};

TEST_F(LaunchCountdownInRace, LaunchesTwoAndAHalfSecondsPlusTheLengthAfterSceneStart) {
    Load(2.0f);
    countingDown_.SetValue(false);  // the race itself sets it at scene start
    Frames(8);
    EXPECT_TRUE(countingDown_.Value());
    Frames(22);
    EXPECT_EQ(launches_, 1);
    EXPECT_DOUBLE_EQ(launchedAt_ - clock_->startedAt, 4.5);
    EXPECT_FALSE(countingDown_.Value());
}

// A long count, so every measured frame rewrites the text.
TEST_F(LaunchCountdownTest, CountingFramesAllocateNothing) {
    Load(30.0f);
    start_.Raise();
    Frames(8);  // past the delay; the text has had its longest form
    const std::string before = text_->GetText();
    const uint64_t allocations = bench::AllocationCount();
    driver_.RunFrames(40);
    EXPECT_EQ(bench::AllocationCount() - allocations, 0u);
    EXPECT_NE(text_->GetText(), before);
    EXPECT_TRUE(countdown_->IsTimerRunning());
}

}  // namespace
}  // namespace hud
