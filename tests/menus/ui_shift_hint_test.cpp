#include "menus/ui_shift_hint.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "framework/game_event.h"
#include "tests/param_name.h"

namespace menus {
namespace {

// A tenth of a second a frame. The launch and the taps are raised between frames, as a frame's
// input and updates raise them before its routines: one raised before the k-th frame after the
// launch comes k tenths after it, so the second is up in frame 9 after it.
constexpr float kFrame = 0.1f;
constexpr int kLaunchFrame = 3;

struct HintCase {
    const char* name;
    int shiftFrame;  // the first tap on SHIFT, raised before this frame after the launch; 0: none
    int shownFrom;   // the first frame after the launch that shows it; 0: never shown
    int shownUntil;  // the first frame it is gone again; 0: it stays
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class ShiftHintTest : public ::testing::TestWithParam<HintCase> {
protected:
    ShiftHintTest() : driver_(kFrame) {
        driver_.GetApp().RegisterScene("Race", [this](engine::Scene& s) {
            engine::SceneObject& object = s.CreateObject("ShiftHint");
            hint_ = &object.AddComponent<UI_ShiftHint>();
            hint_->_onLaunchCountdownCompleted = &launch_;
            hint_->_onUpshift = &upshift_;
            hint_->group = &s.CreateObject("Label").AddComponent<engine::CanvasGroup>();
            hint_->group->alpha = 0.0f;
        });
        driver_.GetApp().LoadSceneNow("Race");
    }

    framework::GameEvent launch_;
    framework::GameEvent upshift_;
    engine::HeadlessDriver driver_;  // after the events: its app unsubscribes from them
    UI_ShiftHint* hint_ = nullptr;
};

// Shown once, a second into the race, to a driver who has not found SHIFT by then; the first tap
// takes it away for the rest of the race.
TEST_P(ShiftHintTest, PointsAtShiftOnlyUntilTheFirstShift) {
    const HintCase& c = GetParam();
    for (int frame = 1; frame <= kLaunchFrame + 40; ++frame) {
        const int sinceLaunch = frame - kLaunchFrame;
        if (sinceLaunch == 0) launch_.Raise();
        if (c.shiftFrame > 0 && sinceLaunch == c.shiftFrame) upshift_.Raise();
        // Later taps change nothing.
        if (c.shiftFrame > 0 && sinceLaunch == c.shiftFrame + 15) upshift_.Raise();
        driver_.RunFrames(1);
        const bool shown = c.shownFrom > 0 && sinceLaunch >= c.shownFrom &&
                           (c.shownUntil == 0 || sinceLaunch < c.shownUntil);
        ASSERT_EQ(hint_->IsShown(), shown) << "frame " << sinceLaunch << " after the launch";
        EXPECT_EQ(hint_->group->alpha, shown ? 1.0f : 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShiftHintTest,
                         ::testing::Values(HintCase{"never shifting", 0, 9, 0},
                                           HintCase{"a shift half a second in", 5, 0, 0},
                                           HintCase{"a shift just inside the second", 9, 0, 0},
                                           HintCase{"a shift as it shows", 10, 9, 10},
                                           HintCase{"a shift long after it showed", 22, 9, 22}),
                         redline_testing::PrintedName{});

}  // namespace
}  // namespace menus
