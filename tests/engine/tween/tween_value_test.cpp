/*
 * Checks the values a tween delivers and the frames in which it delivers them, against the
 * exponential ease-out formula of the fixture at 0.02 s a frame. A tween started between frames
 * gets its first update one frame into its time, while one started inside a frame gets its start
 * value in that frame; the counts below rest on this. Other tests cover delay, time scale, the
 * order of update and completion, and what happens when a handler throws or the owner is inactive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "tests/param_name.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct EaseCase {
    float from;
    float to;
    float duration;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.from << " to " << c.to << " in " << c.duration << " s";
}

class TweenEasingTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEasingTest, ValuesFollowTheExponentialEaseOutAndEndExactlyOnTheTarget) {
    const EaseCase c = GetParam();
    std::vector<float> values;
    int completions = 0;
    Tween::Value(Create("owner"), c.from, c.to, c.duration)
        .OnUpdate([&values](float v) { values.push_back(v); })
        .OnComplete([&completions] { ++completions; });
    Frames(static_cast<int>(c.duration / kFrame) + 5);

    // Started between frames: the first frame is at t = one frame; the last is the first frame
    // at or past the duration.
    const auto frames = static_cast<size_t>(std::ceil(c.duration / kFrame - 1e-4));
    // Taking off 1e-4 before rounding up keeps float error from adding a frame where the division
    // is whole, as in 0.3 / 0.02 = 15; 0.05 / 0.02 = 2.5 still becomes 3.
    ASSERT_EQ(values.size(), frames);
    for (size_t k = 1; k < frames; ++k) {
        const double t = static_cast<double>(k) * kFrame;
        // The tolerance grows with the range: about 0.0093 for the 930 units from -465 to 465, and
        // 1e-6 where both ends are equal.
        EXPECT_NEAR(values[k - 1], Eased(c.from, c.to, c.duration, t),
                    1e-5 * std::fabs(c.to - c.from) + 1e-6)
            << "frame " << k;
    }
    EXPECT_EQ(values.back(), c.to);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Fades, TweenEasingTest,
                         ::testing::Values(EaseCase{0.0f, 1.0f, 0.3f}, EaseCase{1.0f, 0.0f, 0.3f},
                                           EaseCase{-465.0f, 465.0f, 1.0f},
                                           EaseCase{2.0f, 2.0f, 0.2f},
                                           // not a whole number of frames
                                           EaseCase{0.0f, 1.0f, 0.05f}),
                         redline_testing::PrintedName{});

TEST_F(TweenTest, ATweenStartedDuringTheFrameGetsItsStartValueInThatFrame) {
    SceneObject& owner = Create("owner");
    std::vector<float> values;
    // The component starts the tween from its own Update, so the tween begins inside a frame
    // rather than between two.
    owner.AddComponent<OnNextUpdate>().run = [&] {
        Tween::Value(owner, 0.0f, 1.0f, 0.1f).OnUpdate([&values](float v) { values.push_back(v); });
    };
    Frames(1);
    ASSERT_THAT(values, ElementsAre(0.0f));
    Frames(10);
    ASSERT_EQ(values.size(), 6u);  // t = 0, 0.02, ..., 0.1
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenTest, TheDelayHoldsEveryUpdateBackAndShiftsTheCurve) {
    std::vector<int64_t> frames;
    std::vector<float> values;
    Tween::Value(Create("owner"), 0.0f, 1.0f, 0.2f)
        .SetDelay(0.1f)
        .OnUpdate([this, &values, &frames](float v) {
            values.push_back(v);
            frames.push_back(app().GetTime().FrameCount());
        });
    Frames(30);
    // The delay ends in frame 5 with the start value at t = 0, and the end value comes ten frames
    // later in frame 15: both ends count, which makes 11.
    ASSERT_EQ(values.size(), 11u);
    EXPECT_EQ(frames.front(), 5);  // 0.1 s of 0.02 s frames
    EXPECT_EQ(values.front(), 0.0f);
    EXPECT_NEAR(values[1], Eased(0, 1, 0.2, 0.02), 1e-5);
    EXPECT_EQ(frames.back(), 15);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenTest, TweensRunInScaledGameTime) {
    app().GetTime().SetTimeScale(0.5f);
    int64_t completedAt = -1;
    Tween::Value(Create("owner"), 0.0f, 1.0f, 0.2f).OnComplete([this, &completedAt] {
        completedAt = app().GetTime().FrameCount();
    });
    Frames(30);
    // At half speed a frame advances 0.01 s, so 0.2 s take 20 frames.
    EXPECT_EQ(completedAt, 20);
}

TEST_F(TweenTest, CompletionRunsOnceRightAfterTheEndValue) {
    std::vector<std::string> log;
    TweenHandle handle = Tween::Value(Create("owner"), 1.0f, 0.0f, 0.06f);
    handle.OnUpdate([&log](float v) { log.push_back("update " + std::to_string(v)); })
        .OnComplete([&log, &handle] {
            log.push_back(handle.IsRunning() ? "complete, still running" : "complete");
        });
    Frames(10);
    // 0.06 s make three updates, and the completion adds the fourth entry. The handle already
    // reads as finished inside the completion handler.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "update 0.000000");
    EXPECT_EQ(log[3], "complete");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TweenTest, ATweenStartedByACompletionBeginsItsOwnTimeThere) {
    SceneObject& owner = Create("owner");
    std::vector<int64_t> completions;
    auto note = [this, &completions] { completions.push_back(app().GetTime().FrameCount()); };
    Tween::Value(owner, 0.0f, 1.0f, 0.1f).OnComplete([&owner, note] {
        note();
        Tween::Value(owner, 1.0f, 0.0f, 0.1f).OnComplete(note);
    });
    Frames(20);
    // The second tween starts its own 0.1 s in frame 5, with five more frames to run.
    EXPECT_THAT(completions, ElementsAre(5, 10));
}

TEST_F(TweenTest, AFailingHandlerIsReportedAndTheOtherTweensGoOn) {
    std::vector<std::string> failures;
    app().SetExceptionHandler(
        [&failures](std::string_view where, std::exception_ptr) { failures.emplace_back(where); });
    int otherUpdates = 0;
    bool failingCompleted = false;
    Tween::Value(Create("failing"), 0.0f, 1.0f, 0.1f)
        .OnUpdate([](float) { throw std::runtime_error("broken"); })
        .OnComplete([&failingCompleted] { failingCompleted = true; });
    Tween::Value(Create("other"), 0.0f, 1.0f, 0.1f).OnUpdate([&otherUpdates](float) {
        ++otherUpdates;
    });
    Frames(10);
    EXPECT_EQ(otherUpdates, 5);
    EXPECT_TRUE(failingCompleted);
    // Each of the five updates throws and is reported, yet the tween keeps advancing and still
    // completes.
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_EQ(failures[0], "tween update of failing (TweenOwner)");
}

TEST_F(TweenTest, ATweenOnAnInactiveObjectDoesNothing) {
    LogCapture log;
    SceneObject& owner = Create("owner");
    owner.SetActive(false);
    int updates = 0;
    TweenHandle handle =
        Tween::Value(owner, 0.0f, 1.0f, 0.1f).OnUpdate([&updates](float) { ++updates; });
    // Starting is decided once, at the call: activating the owner later does not revive the tween.
    owner.SetActive(true);
    Frames(10);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("tween not started: owner is inactive"));
}

}  // namespace
}  // namespace engine::testing
