// The real menu's stage strip, dragged through the pointer dispatch as a finger would: when the
// finger lifts it settles on the nearest card, in a portrait and in a wide window.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <tuple>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game_assets.h"
#include "game/scenes/game_scenes.h"
#include "menus/ui_select_stage_scroll.h"
#include "tests/game/play_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

struct Drag {
    float from;  // where the finger comes down, as a fraction across the carousel
    float dx;    // how far it moves, in screen pixels
};

struct DragCase {
    const char* label;
    std::vector<Drag> drags;
    int card;  // the card the strip settles on: 1 the stage, 2 the one coming soon
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.label;
}

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}

class StageStripSettle : public ::testing::TestWithParam<std::tuple<WindowSize, DragCase>> {
protected:
    StageStripSettle() {
        engine::App& app = driver_.GetApp();
        const WindowSize window = std::get<0>(GetParam());
        app.Service<engine::UiSystem>().SetScreenSize(window.width, window.height);
        LoadGameAssets(db_, REDLINE_TEST_ASSETS);
        app.SetDataFolder(data_.Path());
        RegisterGameScenes(app, db_);
        app.LoadSceneNow(kMenuScene);
        driver_.RunFrames(1);
    }

    engine::SceneObject& Find(const char* name) {
        return *driver_.GetApp().ActiveScene()->Find(name);
    }
    const engine::RectTransform& Rect(const char* name) {
        return *Find(name).GetComponent<engine::RectTransform>();
    }
    // Down, a move in each of twelve frames, then up: a fifth of a second, far too long a press
    // for a tap.
    void DragOnce(const Drag& drag) {
        engine::EventSystem& pointer = driver_.GetApp().Service<engine::EventSystem>();
        driver_.GetApp().Service<engine::UiSystem>().UpdateLayouts();
        const auto corners = Rect("StageCarousel").ScreenCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * drag.from;
        const float y = 0.5f * (corners[0].y + corners[2].y);
        pointer.PointerMove(x, y);
        pointer.PointerDown(x, y);
        driver_.RunFrames(1);
        for (int step = 1; step <= 12; ++step) {
            pointer.PointerMove(x + drag.dx * static_cast<float>(step) / 12.0f, y);
            driver_.RunFrames(1);
        }
        pointer.PointerUp(x + drag.dx, y);
        pointer.PointerLeave();
        driver_.RunFrames(1);
        driver_.RunFor(menus::UI_SelectStageScroll::kSettleSeconds + 0.1);
    }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_strip_settle"};
    engine::AssetDatabase db_;
    engine::HeadlessDriver driver_{1.0f / 60.0f};
};

// The cards are 880 strip units apart and the strip moves 1.5 units a pixel, so the next card
// is the nearer one past 293 pixels of drag.
TEST_P(StageStripSettle, TheStripSettlesOnTheNearestCard) {
    const DragCase& c = std::get<1>(GetParam());
    for (const Drag& drag : c.drags) DragOnce(drag);
    driver_.GetApp().Service<engine::UiSystem>().UpdateLayouts();
    const float middle = Rect("StageCarousel").ScreenCenter().x;
    const char* shown = c.card == 1 ? "StageCard1" : "StageCard2";
    const char* other = c.card == 1 ? "StageCard2" : "StageCard1";
    EXPECT_NEAR(Rect(shown).ScreenCenter().x, middle, 0.5f);
    EXPECT_GT(std::fabs(Rect(other).ScreenCenter().x - middle), 100.0f);
    const auto& scroll = *Find("StageCarousel").GetComponent<menus::UI_SelectStageScroll>();
    EXPECT_EQ(scroll.NearestCard(), c.card - 1);
    // Dragged, never tapped: the stage is still to be chosen.
    EXPECT_EQ(Find("StagePanel").GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, StageStripSettle,
    ::testing::Combine(
        ::testing::Values(WindowSize{450, 975}, WindowSize{844, 390}),
        ::testing::Values(
            DragCase{"A short drag comes back", {{0.5f, -100.0f}}, 1},
            DragCase{"Just short of half way", {{0.9f, -280.0f}}, 1},
            DragCase{"Just past half way", {{0.9f, -310.0f}}, 2},
            DragCase{"Across the carousel", {{0.95f, -360.0f}}, 2},
            DragCase{"Right from the first card", {{0.1f, 300.0f}}, 1},
            DragCase{"To the second and back", {{0.9f, -320.0f}, {0.1f, 320.0f}}, 1},
            DragCase{"To the second, a little back", {{0.9f, -320.0f}, {0.1f, 150.0f}}, 2})),
    [](const ::testing::TestParamInfo<std::tuple<WindowSize, DragCase>>& info) {
        return redline_testing::ParamName(::testing::PrintToString(std::get<0>(info.param)) + " " +
                                          std::get<1>(info.param).label);
    });

}  // namespace
}  // namespace game
