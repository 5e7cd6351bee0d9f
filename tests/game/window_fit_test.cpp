// Every screen keeps what a player must see inside the window, whatever its shape: real frames
// drawn offscreen at phone and desktop sizes, and the interface model when the window changes
// shape after the screen was built.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/game_event.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "race/race_results.h"
#include "tests/game/play_fixture.h"
#include "tests/param_name.h"

namespace game {
namespace {

using Pixel = engine::PixelImage::Pixel;

struct WindowSize {
    int width;
    int height;
};

void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}

const auto kWindowSizes = ::testing::Values(WindowSize{450, 975}, WindowSize{1080, 2340},
                                            WindowSize{900, 700}, WindowSize{1280, 720});

// A rectangle on screen in pixels, y down.
struct Box {
    float left, top, right, bottom;
};

Box ScreenBox(const engine::RectTransform& rect) {
    const auto c = rect.ScreenCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vector2& p : c) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.top = std::min(b.top, p.y);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

class WindowFit : public ::testing::TestWithParam<WindowSize> {
protected:
    void Start(const std::string& scene, const std::string& input, float frameTime = 0.05f) {
        const PlaySettings options = testing::PlayOptions(scene, data_);
        LoadPlayAssets(options, db_);
        engine::SdlOptions window;
        window.width = GetParam().width;
        window.height = GetParam().height;
        window.fixedFrameTime = frameTime;  // few frames: the big windows are slow to draw
        driver_ = std::make_unique<engine::SdlDriver>(window);
        std::istringstream in(input);
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), db_, options,
                                                 ParseInputScript(in, "input"));
        driver_->SetBeforeFrame([this] { session_->BeforeFrame(); });
    }
    ~WindowFit() override {
        session_.reset();
        driver_.reset();
    }

    engine::PixelImage RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) driver_->RunFrames(1);
        return driver_->Capture();
    }
    engine::RectTransform& Rect(const std::string& path) {
        // "Parent/Child" names a child, for names that more than one screen uses.
        const size_t slash = path.find('/');
        engine::SceneObject* object = driver_->GetApp().ActiveScene()->Find(path.substr(0, slash));
        if (object && slash != std::string::npos)
            object = object->FindChild(path.substr(slash + 1));
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<engine::RectTransform>();
    }

    // The element lies inside the frame and, inside its rectangle, at least a few pixels show
    // its colour: it is on screen and drawn there.
    void ExpectShownInside(const engine::PixelImage& frame, const std::string& path,
                           const std::function<bool(Pixel)>& ink) {
        const Box b = ScreenBox(Rect(path));
        EXPECT_GE(b.left, -0.5f) << path;
        EXPECT_GE(b.top, -0.5f) << path;
        EXPECT_LE(b.right, frame.width + 0.5f) << path;
        EXPECT_LE(b.bottom, frame.height + 0.5f) << path;
        int count = 0;
        for (int y = std::max(0, static_cast<int>(b.top));
             y < std::min<int>(frame.height, b.bottom); ++y)
            for (int x = std::max(0, static_cast<int>(b.left));
                 x < std::min<int>(frame.width, b.right); ++x)
                count += ink(frame.At(x, y));
        EXPECT_GE(count, 20) << path << " is not drawn where it lies";
    }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_window_fit"};
    engine::AssetDatabase db_;
    std::unique_ptr<engine::SdlDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

bool Red(Pixel p) {
    return p.r > 150 && p.g < 90 && p.b < 90;
}
bool White(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
// Text over the shaded race: nothing of the world behind is this bright.
bool Bright(Pixel p) {
    return p.r + p.g + p.b > 450;
}
// Anything but the menu's night background, such as a locked race's dimmed number.
bool NotNight(Pixel p) {
    return std::abs(p.r - 15) > 40 || std::abs(p.g - 18) > 40 || std::abs(p.b - 31) > 40;
}

TEST_P(WindowFit, TheMenuShowsItsTitleStageCardAndReset) {
    Start("MENU_Scene", "");
    const engine::PixelImage frame = RunUntil(0.3);
    ASSERT_EQ(frame.width, GetParam().width);
    ASSERT_EQ(frame.height, GetParam().height);
    ExpectShownInside(frame, "Title", Red);
    ExpectShownInside(frame, "StageCaption", White);
    ExpectShownInside(frame, "StageCard1/StageName", White);
    ExpectShownInside(frame, "ResetProgressButton/Label", White);
}

TEST_P(WindowFit, TheGridShowsEveryTileAndBack) {
    Start("MENU_Scene", "0.1 tap StageCarousel\n");
    const engine::PixelImage frame = RunUntil(0.8);
    ExpectShownInside(frame, "GridCaption", White);
    for (int race = 1; race <= 6; ++race)
        ExpectShownInside(frame, "RaceButton" + std::to_string(race) + "/RaceNumber", NotNight);
    ExpectShownInside(frame, "BackButton/Label", White);
}

// The hint card's OK, tapped at once: it closes in the second frame.
constexpr const char* kCardClosed = "0.0 tap StartMenuClose\n";

// A whole race, won in the green, at a coarse frame time: the results come in at about 21 s.
constexpr const char* kRaceOne =
    "0.0 tap StartMenuClose\n"
    "4.0 press ThrottleButton\n"
    "5.6 release ThrottleButton\n"
    "6.8 tap UpshiftButton\n"
    "9.15 tap UpshiftButton\n"
    "12.7 tap UpshiftButton\n";

// The words a new player reads before the race, and the button that starts it.
TEST_P(WindowFit, TheStartCardShowsItsWordsAndOk) {
    Start("MAIN_Scene_VORDEL", "");
    const engine::PixelImage frame = RunUntil(0.3);
    ExpectShownInside(frame, "StartMenu/Hint", White);
    ExpectShownInside(frame, "StartMenuClose/Label", White);
}

bool Gold(Pixel p) {
    return p.r > 200 && p.g > 150 && p.b < 120;
}

// A driver who has not shifted a second after the launch is shown SHIFT, right beside it.
TEST_P(WindowFit, TheShiftHintStandsBesideShift) {
    Start("MAIN_Scene_VORDEL", kCardClosed, 0.1f);
    const engine::PixelImage frame = RunUntil(7.5);
    ExpectShownInside(frame, "ShiftHintLabel/Text", Gold);
    const Box hint = ScreenBox(Rect("ShiftHintLabel"));
    const Box arrow = ScreenBox(Rect("ShiftHintLabel/Arrow"));
    const Box shift = ScreenBox(Rect("UpshiftButton"));
    EXPECT_LE(hint.right, shift.left + 0.5f) << "clear of the button";
    EXPECT_LE(arrow.right, shift.left + 0.5f);
    EXPECT_LT(shift.left - arrow.right, 0.02f * frame.width) << "the arrow's tip at the button";
    // Level with it.
    EXPECT_LT(hint.top, shift.bottom);
    EXPECT_GT(hint.bottom, shift.top);
}

TEST_P(WindowFit, TheResultsShowTheirHeadingRowsAndButtons) {
    Start("MAIN_Scene_VORDEL", kRaceOne, 0.1f);
    const engine::PixelImage frame = RunUntil(21.6);
    ExpectShownInside(frame, "ResultsPanel/Headline", Bright);
    for (const char* row : {"Result1", "Result2"}) {
        ExpectShownInside(frame, std::string(row) + "/PlaceText", Bright);
        ExpectShownInside(frame, std::string(row) + "/TimeText", Bright);
    }
    for (const char* button : {"TryAgainButton", "TimeSlipButton", "WatchReplayButton"})
        ExpectShownInside(frame, std::string(button) + "/Label", White);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFit, kWindowSizes, redline_testing::PrintedName());

struct ShapeChange {
    WindowSize from;
    WindowSize to;
};

void PrintTo(const ShapeChange& c, std::ostream* os) {
    *os << c.from.width << " x " << c.from.height << " to " << c.to.width << " x " << c.to.height;
}

class WindowShapeChange : public ::testing::TestWithParam<ShapeChange> {};

// A window that takes another shape after the menu was built (going fullscreen, a desktop's
// resize) keeps the menu inside: the canvas chooses its scaling again.
TEST_P(WindowShapeChange, TheMenuFitsTheNewShape) {
    const engine::LogCapture quiet;
    testing::TempDataFolder data("redline_window_shape");
    const PlaySettings options = testing::PlayOptions("MENU_Scene", data);
    engine::AssetDatabase db;
    LoadPlayAssets(options, db);
    engine::HeadlessDriver driver;
    engine::UiSystem& ui = driver.GetApp().Service<engine::UiSystem>();
    ui.SetScreenSize(GetParam().from.width, GetParam().from.height);
    PlaySession session(driver.GetApp(), db, options, {});
    driver.RunFrames(2);
    ui.SetScreenSize(GetParam().to.width, GetParam().to.height);
    driver.RunFrames(1);
    ui.UpdateLayouts();
    for (const char* name : {"Title", "StageCard1", "ResetProgressButton", "RaceButton1",
                             "RaceButton6", "BackButton"}) {
        const Box b = ScreenBox(
            *driver.GetApp().ActiveScene()->Find(name)->GetComponent<engine::RectTransform>());
        EXPECT_TRUE(b.left >= -0.5f && b.top >= -0.5f && b.right <= GetParam().to.width + 0.5f &&
                    b.bottom <= GetParam().to.height + 0.5f)
            << name << " at " << b.left << ", " << b.top << " to " << b.right << ", " << b.bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WindowShapeChange,
                         ::testing::Values(ShapeChange{{450, 975}, {1280, 720}},
                                           ShapeChange{{1280, 720}, {400, 1000}},
                                           ShapeChange{{1080, 2340}, {900, 700}}),
                         redline_testing::PrintedName());

}  // namespace
}  // namespace game
