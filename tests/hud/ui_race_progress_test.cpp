/*
 * Runs the progress panel, with its line of two pins and its timer, in a small scene and checks
 * how they follow events, shared variables and game time. The fixture loads the scene in its
 * constructor, so the components are live before a test body starts. The countdown start and the
 * player's finish drive the panel's fades, the countdown's completion starts the timer, and the
 * pins follow the two progress variables without an event. A test raises or writes these first and
 * then runs frames, because the results are read after a frame has passed.
 */
#include "hud/ui_race_progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/float_variable.h"
#include "framework/game_event.h"
#include "hud/ui_race_progress_line.h"
#include "hud/ui_race_progress_timer.h"
#include "tests/hud/eased_fade.h"
#include "tests/hud/time_readouts.h"
#include "tests/param_name.h"

namespace hud {
namespace {

// The progress panel as the race screen holds it: the line with both pins (at heights 12 and
// -20) and the timer under the panel, whose group is authored half transparent.
class RaceProgressTest : public ::testing::Test {
protected:
    // A quarter second: every time below is exact in binary, and the 0.3 s fades end in the
    // second frame.
    static constexpr float kFrame = 0.25f;
    // Two different heights, neither of them zero, so a pin that is flattened onto the line or
    // given the other's height shows.
    static constexpr float kPlayerY = 12.0f;
    static constexpr float kOpponentY = -20.0f;

    // The scene is built inside this body, after the member initialisers have run, so the pointers
    // that `Build` stores are not reset to null afterwards.
    RaceProgressTest() : driver_(kFrame) {
        app().RegisterScene("Race", [this](engine::Scene& s) { Build(s); });
        app().LoadSceneNow("Race");
    }

    void Build(engine::Scene& s) {
        engine::SceneObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& panel = s.CreateObject("Progress", &canvas);
        panel.AddComponent<engine::RectTransform>();
        group_ = &panel.AddComponent<engine::CanvasGroup>();
        group_->alpha = 0.5f;
        progress_ = &panel.AddComponent<UI_RaceProgress>();
        progress_->_onLaunchCountdownStart = &countdownStart_;
        progress_->_onPlayerFinishedRace = &playerFinished_;

        engine::SceneObject& line = s.CreateObject("Line", &panel);
        line.AddComponent<engine::RectTransform>();
        line_ = &line.AddComponent<UI_RaceProgressLine>();
        line_->_playerCarProgress = &playerProgress_;
        line_->_opponentCarProgress = &opponentProgress_;
        line_->playerPin = &Pin(s, line, "Player Pin", kPlayerY);
        line_->opponentPin = &Pin(s, line, "Opponent Pin", kOpponentY);

        engine::SceneObject& timer = s.CreateObject("Timer", &panel);
        timer_ = &timer.AddComponent<UI_RaceProgressTimer>();
        timer_->_onLaunchCountdownCompleted = &countdownCompleted_;
        timer_->seconds = &s.CreateObject("Seconds", &timer).AddComponent<engine::Text>();
        timer_->microSeconds = &s.CreateObject("Hundredths", &timer).AddComponent<engine::Text>();
    }

    static engine::RectTransform& Pin(engine::Scene& s, engine::SceneObject& line, const char* name,
                                      float y) {
        auto& pin = s.CreateObject(name, &line).AddComponent<engine::RectTransform>();
        // An x that no case expects, so a pin that was not moved cannot pass.
        pin.SetAnchoredPosition({123.0f, y});
        return pin;
    }

    engine::App& app() { return driver_.GetApp(); }
    bool Alive(const char* name) { return app().ActiveScene()->Find(name) != nullptr; }
    /// Runs one frame of this many seconds of game time.
    void Step(float seconds) {
        // The driver's frame length is fixed, so the time scale stretches it: 5 s needs a scale of
        // 20, as 20 * 0.25 = 5. The scale stays set for later frames until the next `Step`.
        app().GetTime().SetTimeScale(seconds / kFrame);
        driver_.RunFrames(1);
    }
    std::string TimerText() {
        std::string text = timer_->seconds->GetText();
        return text.append(" ").append(timer_->microSeconds->GetText());
    }

    // Declared before `driver_` and so destroyed after it, since members go in reverse order: the
    // components in the driver's app are given plain pointers to these.
    framework::GameEvent countdownStart_;
    framework::GameEvent countdownCompleted_;
    framework::GameEvent playerFinished_;
    framework::FloatVariable playerProgress_;
    framework::FloatVariable opponentProgress_;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* group_ = nullptr;
    UI_RaceProgress* progress_ = nullptr;
    UI_RaceProgressLine* line_ = nullptr;
    UI_RaceProgressTimer* timer_ = nullptr;
};

// --- The panel ----------------------------------------------------------------------------------

TEST_F(RaceProgressTest, TheCountdownStartFadesThePanelInFromTransparent) {
    // Two frames without the event must leave the authored 0.5 alone. The fade then starts from 0,
    // not from the value it finds.
    driver_.RunFrames(2);
    EXPECT_EQ(group_->alpha, 0.5f);
    countdownStart_.Raise();
    driver_.RunFrames(1);  // 0.25 s
    EXPECT_NEAR(group_->alpha, testing::EasedAlpha(0.0f, 1.0f, kFrame, 0.3), 1e-6);
    driver_.RunFrames(1);  // 0.5 s
    EXPECT_EQ(group_->alpha, 1.0f);
    EXPECT_TRUE(Alive("Progress"));
}

TEST_F(RaceProgressTest, ThePlayersFinishFadesThePanelOutThenRemovesItWithTheLineAndTimer) {
    countdownStart_.Raise();
    // Half a second is longer than the 0.3 s fade-in, so the panel is fully opaque when the finish
    // comes.
    driver_.RunFrames(2);
    playerFinished_.Raise();
    driver_.RunFrames(1);  // 0.25 s
    ASSERT_TRUE(Alive("Progress"));
    EXPECT_NEAR(group_->alpha, testing::EasedAlpha(1.0f, 0.0f, kFrame, 0.3), 1e-6);
    driver_.RunFrames(1);  // 0.5 s: ended and destroyed at the end of the frame
    for (const char* name : {"Progress", "Line", "Player Pin", "Timer", "Seconds"})
        EXPECT_FALSE(Alive(name)) << name;
    EXPECT_EQ(countdownCompleted_.SubscriberCount(), 0u);
}

TEST_F(RaceProgressTest, EachComponentSubscribesWhileEnabledOnly) {
    const struct {
        engine::Component* component;
        std::vector<framework::GameEvent*> events;
    } cases[] = {{progress_, {&countdownStart_, &playerFinished_}},
                 {timer_, {&countdownCompleted_}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component->Describe());
        for (const framework::GameEvent* event : c.events) EXPECT_EQ(event->SubscriberCount(), 1u);
        c.component->SetEnabled(false);
        for (const framework::GameEvent* event : c.events) EXPECT_EQ(event->SubscriberCount(), 0u);
    }
    // Both components are switched off by now. A launch raised to a disabled timer must leave it
    // at zero, though a whole second of frames follows.
    countdownCompleted_.Raise();
    driver_.RunFrames(4);
    EXPECT_EQ(timer_->Timer(), 0.0f);
}

// --- The pins -----------------------------------------------------------------------------------

struct PinCase {
    float progress;
    float x;
};

void PrintTo(const PinCase& c, std::ostream* os) {
    *os << "progress " << c.progress;
}

class RaceProgressPins : public RaceProgressTest, public ::testing::WithParamInterface<PinCase> {};

// The opponent's pin gets the mirrored progress, so that pins swapped between the variables
// show. Nothing needs the countdown: the pins follow from the first frame.
TEST_P(RaceProgressPins, FollowTheirCarsAlongTheLineAtTheirOwnHeights) {
    const PinCase& c = GetParam();
    playerProgress_.SetValue(c.progress);
    opponentProgress_.SetValue(1.0f - c.progress);
    driver_.RunFrames(1);
    EXPECT_FLOAT_EQ(line_->playerPin->AnchoredPosition().x, c.x);
    EXPECT_FLOAT_EQ(line_->opponentPin->AnchoredPosition().x, -c.x);
    EXPECT_EQ(line_->playerPin->AnchoredPosition().y, kPlayerY);
    EXPECT_EQ(line_->opponentPin->AnchoredPosition().y, kOpponentY);
}

// The line runs from -465 to 465, so x = (progress - 0.5) * 930: 0.25 gives -232.5, while the
// opponent at 0.75 gets 232.5.
INSTANTIATE_TEST_SUITE_P(Table, RaceProgressPins,
                         ::testing::Values(PinCase{0.0f, -465.0f}, PinCase{0.5f, 0.0f},
                                           PinCase{1.0f, 465.0f}, PinCase{0.25f, -232.5f},
                                           PinCase{0.75f, 232.5f}));

// --- The timer ----------------------------------------------------------------------------------

struct TimerCase {
    const char* name;
    std::vector<float> before;  // frames before the launch, in seconds of game time
    bool launched;
    std::vector<float> after;  // frames after it
    const char* text;          // seconds, a space, hundredths
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class RaceProgressTimer : public RaceProgressTest,
                          public ::testing::WithParamInterface<TimerCase> {};

TEST_P(RaceProgressTimer, CountsGameTimeFromTheLaunchInSecondsAndHundredths) {
    const TimerCase& c = GetParam();
    // These frames pass before the launch, so they must not count: `NineAndAHalf` waits 3 s first
    // and still reads 0.25 + 9.25 = 9.5 s.
    for (float seconds : c.before) Step(seconds);
    if (c.launched) countdownCompleted_.Raise();
    for (float seconds : c.after) Step(seconds);
    EXPECT_EQ(TimerText(), c.text);
}

// Seconds are padded to two digits and gain a third past 99 instead of wrapping. `BeforeTheLaunch`
// expects "00 00" although `Build` writes no text, so the zeros have to come from the timer
// itself.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceProgressTimer,
    ::testing::Values(TimerCase{"BeforeTheLaunch", {0.25f, 5.0f}, false, {}, "00 00"},
                      TimerCase{"NineAndAHalf", {3.0f}, true, {0.25f, 9.25f}, "09 50"},
                      // 9.9975 s: the hundredths' 100 is the next second.
                      TimerCase{"JustBelowTen", {}, true, {9.75f, 0.2475f}, "10 00"},
                      TimerCase{"PastNinetyNine", {}, true, {100.25f}, "100 25"},
                      TimerCase{"WellPastNinetyNine", {}, true, {60.0f, 63.5f}, "123 50"}),
    [](const auto& info) { return std::string(info.param.name); });

class RaceProgressTimerReadout : public RaceProgressTest,
                                 public ::testing::WithParamInterface<testing::TimeReadout> {};

// One frame of the whole time after the launch.
TEST_P(RaceProgressTimerReadout, ShowsTheTimeRoundedToTheHundredth) {
    countdownCompleted_.Raise();
    Step(GetParam().seconds);
    // Exact equality can be asked for because dividing by 0.25 and multiplying back lose nothing
    // in binary. Checking the clock first separates a wrong time from a wrong text.
    ASSERT_EQ(timer_->Timer(), GetParam().seconds);
    const std::string whole = GetParam().whole;
    // A single digit gets a leading zero, as the timer pads to two: "7" is expected as "07", while
    // "12" stays as it is.
    EXPECT_EQ(TimerText(), (whole.size() < 2 ? "0" : "") + whole + " " + GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Table, RaceProgressTimerReadout,
                         ::testing::ValuesIn(testing::kTimeReadouts),
                         redline_testing::PrintedName{});

TEST_F(RaceProgressTest, TheTimerAndPinsAllocateNothingPerFrame) {
    countdownCompleted_.Raise();
    // Two frames bring the timer to 0.5 s and let the texts be written before the counting of
    // allocations begins.
    driver_.RunFrames(2);
    const uint64_t allocations = bench::AllocationCount();
    for (int i = 0; i < 40; ++i) {
        playerProgress_.SetValue(static_cast<float>(i) / 40.0f);
        driver_.RunFrames(1);
    }
    EXPECT_EQ(bench::AllocationCount() - allocations, 0u);
    // 0.5 s before the loop plus 40 frames of 0.25 s make 10.5 s, so the measured frames did move
    // the timer and its text.
    EXPECT_EQ(TimerText(), "10 50");
}

}  // namespace
}  // namespace hud
