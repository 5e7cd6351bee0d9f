// The race's two clocks, the countdown and the race timer, as a player sees them through the
// launch: both up from the countdown's start, the count's zero standing half a second into the
// race, and neither under the other or under the launch banner, in a portrait and a wide window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/delegate.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/game_event.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "tests/game/play_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}

// A rectangle on screen in pixels, y down.
struct Box {
    float left, top, right, bottom;
};

void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// When the countdown starts and ends, in game time.
struct Moments {
    engine::App* app = nullptr;
    double countdownStart = -1.0;
    double launch = -1.0;
    void Start() { countdownStart = app->GetTime().TimeSinceStart(); }
    void Launch() { launch = app->GetTime().TimeSinceStart(); }
};

// A new player's race 1 on its own, the hint card closed by a finger; the window's size is the
// interface's screen size.
class RaceClocks : public ::testing::TestWithParam<WindowSize> {
protected:
    RaceClocks() {
        const PlaySettings options = testing::PlayOptions("MAIN_Scene_VORDEL", data_);
        LoadPlayAssets(options, db_);
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 60.0f);
        moments_.app = &driver_->GetApp();
        db_.Get<framework::GameEvent>("_onLaunchCountdownStart")
            .AddListener(engine::Action<>::Of<&Moments::Start>(&moments_));
        db_.Get<framework::GameEvent>("_onLaunchCountdownCompleted")
            .AddListener(engine::Action<>::Of<&Moments::Launch>(&moments_));
        driver_->GetApp().Service<engine::UiSystem>().SetScreenSize(GetParam().width,
                                                                    GetParam().height);
        std::istringstream in("0.5 tap StartMenuClose\n");
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), db_, options,
                                                 ParseInputScript(in, "input"));
    }
    ~RaceClocks() override {
        db_.Get<framework::GameEvent>("_onLaunchCountdownStart")
            .RemoveListener(engine::Action<>::Of<&Moments::Start>(&moments_));
        db_.Get<framework::GameEvent>("_onLaunchCountdownCompleted")
            .RemoveListener(engine::Action<>::Of<&Moments::Launch>(&moments_));
        session_.reset();
        driver_.reset();
    }

    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) {
            session_->BeforeFrame();
            driver_->RunFrames(1);
        }
    }
    // Runs until the moment is known, then on for the time after it.
    void RunPast(const double& moment, double after) {
        while (moment < 0.0 && driver_->GetApp().GetTime().TimeSinceStart() < 30.0)
            RunUntil(driver_->GetApp().GetTime().TimeSinceStart() + 0.01);
        ASSERT_GE(moment, 0.0);
        RunUntil(moment + after);
    }
    engine::SceneObject* Find(const char* name) {
        return driver_->GetApp().ActiveScene()->Find(name);
    }
    std::string TextOf(const char* name) {
        return Find(name)->GetComponent<engine::Text>()->GetText();
    }
    bool Shown(const char* name) {
        const engine::SceneObject* object = Find(name);
        return object && object->ActiveInHierarchy() &&
               engine::CanvasGroup::AlphaAt(*object) == 1.0f;
    }
    Box ScreenBox(const char* name) {
        driver_->GetApp().Service<engine::UiSystem>().UpdateLayouts();
        const auto corners = Find(name)->GetComponent<engine::RectTransform>()->ScreenCorners();
        Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const engine::Vector2& p : corners) {
            b.left = std::min(b.left, p.x);
            b.right = std::max(b.right, p.x);
            b.top = std::min(b.top, p.y);
            b.bottom = std::max(b.bottom, p.y);
        }
        return b;
    }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_race_clocks"};
    engine::AssetDatabase db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
    Moments moments_;
};

// The race timer stands at 00.00 beside the count from the countdown's start, and counts from the
// launch, when the count stops at its zero.
TEST_P(RaceClocks, BothShowFromTheCountdownsStartAndTheZeroStaysIntoTheRace) {
    RunUntil(0.4);
    EXPECT_FALSE(Shown("RaceTimer")) << "hidden while the hint card waits";
    RunPast(moments_.countdownStart, 0.5);
    EXPECT_TRUE(Shown("RaceTimer"));
    EXPECT_EQ(TextOf("Seconds") + "." + TextOf("Hundredths"), "00.00");
    EXPECT_TRUE(Shown("CountdownText"));

    RunPast(moments_.launch, 0.25);
    ASSERT_TRUE(Shown("CountdownText"));
    EXPECT_EQ(TextOf("CountdownText"), "0<size=100>.00</size>");
    EXPECT_TRUE(Shown("RaceTimer"));
    EXPECT_EQ(TextOf("Seconds"), "00");
    EXPECT_NE(TextOf("Hundredths"), "00") << "counting since the launch";

    RunPast(moments_.launch, 0.6);
    EXPECT_EQ(Find("LaunchCountdown"), nullptr) << "the display goes half a second after zero";
}

// What shows at once at the launch: the count's zero, the race timer and the launch banner.
TEST_P(RaceClocks, TheClocksAndTheLaunchBannerNeverCoverEachOther) {
    RunPast(moments_.launch, 0.1);
    ASSERT_TRUE(Shown("CountdownText"));
    ASSERT_TRUE(Shown("LaunchBanner"));
    const Box count = ScreenBox("CountdownText");
    const Box timer = ScreenBox("RaceTimer");
    const Box banner = ScreenBox("LaunchBanner");
    EXPECT_FALSE(Overlap(count, timer))
        << ::testing::PrintToString(count) << " and " << ::testing::PrintToString(timer);
    EXPECT_FALSE(Overlap(count, banner))
        << ::testing::PrintToString(count) << " and " << ::testing::PrintToString(banner);
    EXPECT_FALSE(Overlap(timer, banner))
        << ::testing::PrintToString(timer) << " and " << ::testing::PrintToString(banner);
    for (const Box& b : {count, timer, banner}) {
        EXPECT_GE(b.top, 0.0f);
        EXPECT_LE(b.bottom, static_cast<float>(GetParam().height));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RaceClocks,
                         ::testing::Values(WindowSize{450, 975}, WindowSize{1080, 2340},
                                           WindowSize{1280, 720}, WindowSize{900, 700}),
                         redline_testing::PrintedName());

}  // namespace
}  // namespace game
