/*
 * Checks several small core services: scaled and unscaled time, the fixed physics step, seeded
 * random draws, log capture, named layers and two app settings. The time tests use a headless
 * driver with a given frame length, so elapsed time follows from the number of frames and not from
 * how long the test takes. The random tests rest on generators with the same seed giving the same
 * values, which shows how far a call has moved its generator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/layers.h"
#include "engine/core/log_capture.h"
#include "engine/core/random.h"
#include "tests/param_name.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(TimeTest, ScaledTimeFollowsTheScaleAndUnscaledTimeDoesNot) {
    HeadlessDriver driver(0.1f);
    App& app = driver.GetApp();
    driver.RunFrames(2);
    app.GetTime().SetTimeScale(0.5f);
    driver.RunFrames(2);
    const Time& t = app.GetTime();
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);
    // Two frames at full scale and two at half give 0.2 + 0.1 = 0.3 s, while unscaled time gets 4
    // x 0.1 = 0.4 s.
    EXPECT_NEAR(t.TimeSinceStart(), 0.3, 1e-6);
    EXPECT_NEAR(t.UnscaledTimeSinceStart(), 0.4, 1e-6);
    EXPECT_NEAR(t.RealtimeSinceStartup(), 0.4, 1e-6);
    EXPECT_EQ(t.FrameCount(), 4);
}

TEST(TimeTest, PhysicsStepsAtTheFixedStepWhateverTheFrameTime) {
    struct Counter : Component {
        int steps = 0;
        float seenDelta = 0.0f;
        void FixedUpdate() override {
            ++steps;
            // Inside FixedUpdate, DeltaTime is the fixed step of 0.02 s, not the length of the
            // frame.
            seenDelta = GetTime().DeltaTime();
        }
    };
    // The frame times lie below, at and above the 0.02 s step. At 1/60 s some frames run no step,
    // and at 0.05 s a frame needs two or three, yet one second holds 50 in every case.
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 0.05f}) {
        HeadlessDriver driver(dt);
        driver.GetApp().RegisterScene("S", [](Scene&) {});
        driver.GetApp().LoadSceneNow("S");
        auto& c = driver.GetApp().ActiveScene()->CreateObject("o").AddComponent<Counter>();
        driver.RunFor(1.0);
        EXPECT_EQ(c.steps, 50) << "frame time " << dt;
        EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    }
}

TEST(TimeTest, AStalledFrameIsCappedSoPhysicsDoesNotBurst) {
    HeadlessDriver driver(5.0f);
    driver.RunFrames(1);
    // A frame of 5 s moves scaled time on by only a third of a second.
    EXPECT_NEAR(driver.GetApp().GetTime().TimeSinceStart(), 1.0 / 3.0, 1e-6);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<float> da, db, dc;
    for (int i = 0; i < 8; ++i) {
        da.push_back(a.Range(0.0f, 100.0f));
        db.push_back(b.Range(0.0f, 100.0f));
        dc.push_back(c.Range(0.0f, 100.0f));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperEndAndFloatRangeStaysInside) {
    Random r(7);
    // A set folds the thousand draws into the distinct values seen, so one comparison shows that
    // 3, 4 and 5 all turn up and 6 does not.
    std::set<int> ints;
    for (int i = 0; i < 1000; ++i) {
        const float f = r.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        // The upper end is allowed for floats, unlike in the integer range below.
        EXPECT_LE(f, 2.5f);
        ints.insert(r.Range(3, 6));
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    // With equal ends there is nothing to choose from, and the lower end comes back.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

struct DrawCase {
    const char* what;
    std::function<void(Random&)> call;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.what;
}

class RandomDrawTest : public ::testing::TestWithParam<DrawCase> {};

// A replay holds only if every call moves the generator on by one draw, whatever its arguments:
// after the call, the generator gives what a twin gives for its second draw.
TEST_P(RandomDrawTest, EveryCallTakesExactlyOneDraw) {
    // Several seeds, since a call that draws again only for certain values could pass with a
    // single one.
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        Random called(seed), twin(seed);
        GetParam().call(called);
        // Stands in for the one draw the call should have taken; with none or two, the values
        // compared next would be out of step.
        twin.Value();
        // Three values in a row, so that one chance match cannot hide a shift.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(called.Value(), twin.Value()) << "seed " << seed;
    }
}

// Equal and swapped ends are included because their result needs no random number, yet the call
// must still use one up.
INSTANTIATE_TEST_SUITE_P(
    Table, RandomDrawTest,
    ::testing::Values(
        DrawCase{"float range", [](Random& r) { r.Range(0.01f, 0.05f); }},
        DrawCase{"float range with equal ends", [](Random& r) { r.Range(2.0f, 2.0f); }},
        DrawCase{"value", [](Random& r) { r.Value(); }},
        DrawCase{"int range", [](Random& r) { r.Range(0, 3); }},
        DrawCase{"int range with equal ends", [](Random& r) { r.Range(4, 4); }},
        DrawCase{"int range with the ends swapped", [](Random& r) { r.Range(6, 2); }},
        // A span just over 2^31: a method that rejects would draw again for about
        // every other seed.
        DrawCase{"int range over half the ints and one", [](Random& r) { r.Range(INT32_MIN, 1); }}),
    redline_testing::PrintedName{});

TEST(LogTest, CaptureRecordsLevelsInOrderAndStderrShowsLevelPrefix) {
    {
        // The block ends the capture before the second half, since standard error stays silent
        // while a capture lives.
        LogCapture capture;
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
        EXPECT_THAT(capture.Lines(), ElementsAre(LogCapture::Line{LogLevel::Info, "one"},
                                                 LogCapture::Line{LogLevel::Warning, "two"},
                                                 LogCapture::Line{LogLevel::Error, "three"}));
    }
    ::testing::internal::CaptureStderr();
    Log::Warning("careful");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: careful\n");
}

TEST(LayersTest, NamedLayersAreStable) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    // An unknown name gives -1. Definitions outlast the test, so this needs a name that nothing
    // else in the process defines.
    EXPECT_EQ(Layers::NameToLayer("EnvironmentSetupX"), -1);
    const int layer = Layers::Define("EnvironmentSetupX");
    // Defining a name again returns the number it already has and does not take up a new layer.
    EXPECT_EQ(Layers::Define("EnvironmentSetupX"), layer);
    EXPECT_EQ(Layers::LayerToName(layer), "EnvironmentSetupX");
}

TEST(AppTest, DataFolderIsOverridableWithoutTrailingSeparator) {
    App app;
    EXPECT_FALSE(app.DataFolder().empty());
    app.SetDataFolder("/tmp/some/where/");
    EXPECT_EQ(app.DataFolder(), "/tmp/some/where");
    app.SetTargetFrameRate(60);
    EXPECT_EQ(app.TargetFrameRate(), 60);
}

}  // namespace
}  // namespace engine
