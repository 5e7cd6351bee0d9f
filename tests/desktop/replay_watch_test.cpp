// A replay in the window: to its end, skipped, closed; the player's pointer changes nothing.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "desktop/window/replay_watch.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game_assets.h"
#include "game/scenes/race_screen.h"
#include "tests/game/replay/replay_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void Mouse(Uint32 type, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(std::lround(at.x));
    e.button.y = static_cast<int>(std::lround(at.y));
    Push(e);
}

// The centre of a named element of the app shown, in window points, as the mouse gives it.
engine::Vector2 Centre(engine::SdlDriver& driver, engine::App& app, const char* name) {
    engine::SceneObject* object = app.ActiveScene()->Find(name);
    if (!object) object = app.PersistentScene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {};
    app.Service<engine::UiSystem>().UpdateLayouts();
    const engine::Vector2 px = object->GetComponent<engine::RectTransform>()->ScreenCenter();
    const engine::Vector2 perPoint = driver.Window().PixelsPerPoint();
    return {px.x / perPoint.x, px.y / perPoint.y};
}

struct WatchCase {
    const char* name;
    int width;  // of the window; the race was recorded on a 1080 x 2340 screen
    int height;
    // What the player does in the window after frame 60, to the replay's app.
    std::function<void(engine::SdlDriver&, engine::App&)> act;
    size_t frames;  // run this many more frames at most (drawing them is slow); 0: to the end
    WatchEnd end;
};

void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayWatchTest : public ::testing::TestWithParam<WatchCase> {};

// The race waited for its card, and so does the replay; but a watcher is not shown it.
TEST(ReplayWatchCardTest, TheHintCardStandsAsRecordedButUnseen) {
    engine::LogCapture quiet;
    auto db = std::make_unique<engine::AssetDatabase>();
    LoadGameAssets(*db, testing::kAssets);
    engine::SdlOptions window;
    window.fixedFrameTime = 1.0f / 60.0f;
    engine::SdlDriver driver(window);
    ReplayWatch watch(driver, std::move(db), DecodeReplay(testing::RaceFourSeed99(), "race4.rlr"),
                      1.0, /*sound=*/false);
    watch.RunFrames(1);
    const engine::SceneObject* card = watch.GetApp().ActiveScene()->Find(kStartMenu);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(*card), 0.0f);
    watch.RunFrames(60);  // the recorded tap on OK still lands on it
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(watch.End(), WatchEnd::Playing);
    EXPECT_EQ(watch.Player().FirstDifference(), 0u);
}

TEST_P(ReplayWatchTest, EndsAsThePlayerAsksAndPlaysTheRaceAsRecorded) {
    engine::LogCapture quiet;
    auto db = std::make_unique<engine::AssetDatabase>();
    LoadGameAssets(*db, testing::kAssets);
    engine::SdlOptions window;
    window.width = GetParam().width;
    window.height = GetParam().height;
    window.fixedFrameTime = 1.0f / 60.0f;  // no waiting between frames
    engine::SdlDriver driver(window);
    ReplayWatch watch(driver, std::move(db), DecodeReplay(testing::RaceFourSeed99(), "race4.rlr"),
                      1.0, /*sound=*/false);
    watch.RunFrames(60);
    ASSERT_EQ(watch.End(), WatchEnd::Playing);
    if (GetParam().act) GetParam().act(driver, watch.GetApp());
    watch.RunFrames(GetParam().frames ? GetParam().frames : SIZE_MAX);
    EXPECT_EQ(watch.End(), GetParam().end);
    EXPECT_EQ(driver.QuitRequested(), GetParam().end == WatchEnd::Closed);
    EXPECT_EQ(watch.Player().FirstDifference(), 0u);  // every frame shown as it was recorded
    if (GetParam().end == WatchEnd::Played) {
        EXPECT_EQ(watch.Player().FramesPlayed(), 1134u);
    } else if (GetParam().end != WatchEnd::Playing) {
        EXPECT_LT(watch.Player().FramesPlayed(), 70u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayWatchTest,
    ::testing::Values(
        // Every input lands on its element in a window of another shape.
        WatchCase{"to the end in a landscape window", 640, 400, nullptr, 0, WatchEnd::Played},
        // Past the last throttle input and the first shift, at frame 424.
        WatchCase{"the player's taps on the race's buttons change nothing", 450, 975,
                  [](engine::SdlDriver& driver, engine::App& app) {
                      const engine::Vector2 at = Centre(driver, app, "ThrottleButton");
                      Mouse(SDL_MOUSEBUTTONDOWN, at);
                      Mouse(SDL_MOUSEBUTTONUP, at);
                      Mouse(SDL_MOUSEBUTTONDOWN, at);
                  },
                  380, WatchEnd::Playing},
        WatchCase{"a tap on SKIP", 450, 975,
                  [](engine::SdlDriver& driver, engine::App& app) {
                      const engine::Vector2 at = Centre(driver, app, "SkipReplayButton");
                      Mouse(SDL_MOUSEBUTTONDOWN, at);
                      Mouse(SDL_MOUSEBUTTONUP, at);
                  },
                  0, WatchEnd::Skipped},
        WatchCase{"a press on SKIP let go elsewhere", 450, 975,
                  [](engine::SdlDriver& driver, engine::App& app) {
                      Mouse(SDL_MOUSEBUTTONDOWN, Centre(driver, app, "SkipReplayButton"));
                      Mouse(SDL_MOUSEBUTTONUP, Centre(driver, app, "ReplayBand"));
                  },
                  20, WatchEnd::Playing},
        // Ends the replay, not the game it was watched from.
        WatchCase{"Escape", 450, 975,
                  [](engine::SdlDriver&, engine::App&) {
                      SDL_Event e{};
                      e.type = SDL_KEYDOWN;
                      e.key.keysym.sym = SDLK_ESCAPE;
                      Push(e);
                  },
                  0, WatchEnd::Skipped},
        WatchCase{"the window's close", 450, 975,
                  [](engine::SdlDriver&, engine::App&) {
                      SDL_Event e{};
                      e.type = SDL_QUIT;
                      Push(e);
                  },
                  0, WatchEnd::Closed}),
    redline_testing::PrintedName{});

}  // namespace
}  // namespace game
