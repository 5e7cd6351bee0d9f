/*
 * Runs the SDL driver against a real offscreen window and checks what it draws, how far its time
 * moves and what it writes to disk. Most driver tests use the fixture's fixed frame of 0.25 s, so
 * frame counts and times can be compared exactly: set up objects, run frames, then read the
 * captured pixels. Events are pushed into SDL's queue first and take effect in the next frame that
 * runs. The screenshot schedule, the frame pacer and the font library are also tested on their
 * own, without a driver.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/screenshot_schedule.h"
#include "engine/core/log_capture.h"
#include "engine/ui/button.h"
#include "sdl_fixture.h"
#include "tests/engine/services/temp_folder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(SdlTest, ReportsTheDrawableSizeAndRunsAtTheFixedFrameTime) {
    EXPECT_EQ(app().Service<UiSystem>().ScreenSize(), (Vector2Int{kSize, kSize}));
    EXPECT_EQ(canvas_->Size(), (Vector2{kSize, kSize}));
    // Four frames of 0.25 s make exactly 1.0 s, and the 0.5 s below adds two more, which gives the
    // frame count of 6.
    driver_.RunFrames(4);
    EXPECT_EQ(app().GetTime().TimeSinceStart(), 1.0);
    EXPECT_EQ(app().GetTime().RealtimeSinceStartup(), 1.0);
    driver_.RunFor(0.5);
    EXPECT_EQ(app().GetTime().FrameCount(), 6);
}

TEST(SdlFullscreen, FillsTheDisplayAndDrawsFramesOfItsSize) {
    // Created before the driver, so warnings logged while the window opens are caught too.
    const LogCapture log;
    SdlOptions options = SdlTest::Options();
    options.fullscreen = true;
    SdlDriver driver(options);
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    // If the display were as wide as the windowed size, the checks below could not tell fullscreen
    // from a plain window.
    ASSERT_NE(display.w, SdlTest::kSize);
    const Vector2Int size{display.w, display.h};
    EXPECT_EQ(driver.Window().DrawableSize(), size);
    EXPECT_EQ(driver.GetApp().Service<UiSystem>().ScreenSize(), size);
    driver.RunFrames(1);
    const PixelImage frame = driver.Capture();
    EXPECT_EQ(frame.width, size.x);
    EXPECT_EQ(frame.height, size.y);
    EXPECT_THAT(log.Texts(LogLevel::Warning), ::testing::IsEmpty());
}

TEST_F(SdlTest, RunStopsAtTheExitTime) {
    // At 0.25 s a frame, the time reaches 1.0 s with the fourth frame, and Run() returns after it.
    driver_.SetExitAfter(1.0);
    driver_.Run();
    EXPECT_EQ(app().GetTime().FrameCount(), 4);
}

TEST_F(SdlTest, DrawPassesRunByOrderAroundTheInterface) {
    std::vector<std::string> order;
    auto fill = [](SDL_Renderer* r, Uint8 g, SDL_Rect area) {
        SDL_SetRenderDrawColor(r, 0, g, 0, 255);
        SDL_RenderFillRect(r, &area);
    };
    // The later pass is added first, so the recorded order shows that the order number decides and
    // not the order of adding.
    driver_.AddDrawPass(SdlDriver::kUiPass + 1, [&](SDL_Renderer* r) {
        order.push_back("overlay");
        fill(r, 200, {0, 0, 20, 20});
    });
    driver_.AddDrawPass(SdlDriver::kWorldPass, [&](SDL_Renderer* r) {
        order.push_back("world");
        fill(r, 100, {0, 0, kSize, kSize});
    });
    Box("Panel", root(), {50, 50, 100, 100}, kRed);
    const PixelImage frame = Draw();
    EXPECT_THAT(order, ElementsAre("world", "overlay"));
    // Draw passes count y down from the top while Pixel() takes canvas points with y up: canvas y
    // 195 is row 5, inside the 20 x 20 overlay. The point (30, 30) is row 170, where neither the
    // overlay nor the panel covers the world pass.
    EXPECT_EQ(Pixel(frame, 5, kSize - 5), (PixelImage::Pixel{0, 200, 0, 255}));
    EXPECT_EQ(Pixel(frame, 30, 30), (PixelImage::Pixel{0, 100, 0, 255}));
    EXPECT_TRUE(Near(Pixel(frame, 100, 100), kRed));
}

TEST_F(SdlTest, RenderFrameDrawsTheCurrentStateWithoutRunningAFrame) {
    Image& panel = Box("Panel", root(), {50, 50, 100, 100}, kRed);
    Draw();
    // The capture still holds the red frame at this point; only RenderFrame() brings the new
    // colour into it, and the frame count stays at 1.
    panel.color = kBlue;
    driver_.RenderFrame();
    EXPECT_TRUE(Near(Pixel(driver_.Capture(), 100, 100), kBlue));
    EXPECT_EQ(app().GetTime().FrameCount(), 1);
}

// Queues one event for the next frame to read. SDL_Event is a union, so only the member that
// belongs to the type is filled: the key for keyboard events, the left button and its window
// position for the others.
void Push(Uint32 type, int x = 0, int y = 0, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.keysym.sym = key;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Another app shown in the window for a while (a replay over a paused game): it runs, is drawn
// and gets the pointer and Escape, while the own app stands where it was and then goes on.
TEST_F(SdlTest, AHostedAppTakesTheWindowUntilItsHostingEnds) {
    Box("Own", root(), {0, 0, kSize, kSize}, kRed);
    int ownKeys = 0;
    driver_.SetKeyHandler([&](std::string_view, bool) { ++ownKeys; });
    int ownBefore = 0;
    driver_.SetBeforeFrame([&] { ++ownBefore; });
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), kRed));

    // Host() refuses an app whose clock is of another kind than the driver's, so the guest gets
    // its clock from the driver.
    App guest(driver_.MakeGuestClock());
    guest.RegisterScene("G", [](Scene&) {});
    guest.LoadSceneNow("G");
    auto& canvas = guest.ActiveScene()->CreateObject("Canvas").AddComponent<Canvas>();
    auto& plate = guest.ActiveScene()->CreateObject("Plate", &canvas.Object());
    auto& rect = plate.AddComponent<RectTransform>();
    // Anchors at opposite corners with no size delta stretch the plate over the whole window, so
    // both the click and the pixel read at (100, 100) land on it.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    plate.AddComponent<Image>().color = kBlue;
    int clicks = 0;
    plate.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    int backs = 0, before = 0, after = 0;
    SdlDriver::Guest hosted;
    hosted.app = &guest;
    hosted.beforeFrame = [&] { ++before; };
    hosted.afterFrame = [&] { ++after; };
    hosted.back = [&] { ++backs; };
    driver_.Host(std::move(hosted));
    EXPECT_TRUE(driver_.Hosting());
    EXPECT_EQ(guest.Service<UiSystem>().ScreenSize(), (Vector2Int{kSize, kSize}));

    // All four events are read in the single frame that Draw() runs. The press and release make
    // one click, Escape calls back instead of asking to quit, and the A key does not reach the own
    // app's key handler.
    Push(SDL_MOUSEBUTTONDOWN, 100, 100);
    Push(SDL_MOUSEBUTTONUP, 100, 100);
    Push(SDL_KEYDOWN, 0, 0, SDLK_a);
    Push(SDL_KEYDOWN, 0, 0, SDLK_ESCAPE);
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), kBlue));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(driver_.QuitRequested());
    EXPECT_EQ(ownKeys, 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The one call dates from the frame drawn before hosting began; the hosted frame added none.
    EXPECT_EQ(ownBefore, 1);
    EXPECT_EQ(guest.GetTime().FrameCount(), 1);
    EXPECT_EQ(guest.GetTime().TimeSinceStart(), kFrame);
    EXPECT_EQ(app().GetTime().FrameCount(), 1);
    EXPECT_EQ(app().GetTime().TimeSinceStart(), kFrame);
    // A second Host() throws while one is under way, even for the same guest.
    SdlDriver::Guest again;
    again.app = &guest;
    EXPECT_THROW(driver_.Host(std::move(again)), std::logic_error);

    driver_.EndHosting();
    EXPECT_FALSE(driver_.Hosting());
    // The own app goes on with frame 2 from where it stood, and the guest keeps its count of 1.
    EXPECT_TRUE(Near(Pixel(Draw(), 100, 100), kRed));
    EXPECT_EQ(app().GetTime().FrameCount(), 2);
    EXPECT_EQ(guest.GetTime().FrameCount(), 1);
    EXPECT_EQ(ownBefore, 2);
    // With nobody hosted, Escape asks the driver to quit again, and the former guest's back is not
    // called.
    Push(SDL_KEYDOWN, 0, 0, SDLK_ESCAPE);
    driver_.RunFrames(1);
    EXPECT_TRUE(driver_.QuitRequested());
    EXPECT_EQ(backs, 1);
}

TEST_F(SdlTest, AGuestRunsOnAClockOfTheDriversKind) {
    App guest(std::make_unique<SteadyClock>());  // the driver's frames are of a fixed time
    SdlDriver::Guest hosted;
    hosted.app = &guest;
    EXPECT_THROW(driver_.Host(std::move(hosted)), std::logic_error);
    // A refused guest leaves the driver as it was, with nothing hosted.
    EXPECT_FALSE(driver_.Hosting());
}

class ScreenshotTest : public SdlTest {
protected:
    // Reads a picture file back and returns the pixel at column x, row y, with y down from the
    // top. The picture's size comes out through size, which stays untouched when the file cannot
    // be loaded.
    PixelImage::Pixel Decoded(const std::string& path, int x, int y, Vector2Int& size) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return {};
        // RGBA32 means the bytes lie as r, g, b, a on any byte order, so four plain byte reads
        // give the pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        size = {rgba->w, rgba->h};
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        const PixelImage::Pixel p{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
        SDL_FreeSurface(rgba);
        return p;
    }
    TempFolder folder_;
};

TEST_F(ScreenshotTest, WritesEachScheduledFileAfterTheFirstFrameAtItsTime) {
    Image& panel = Box("Panel", root(), {50, 50, 100, 100}, kRed);
    // The shots are added out of time order. The one for 0.4 has no frame of its own: 0.25 is too
    // early, so it is taken at 0.5 together with the other.
    driver_.ScheduleScreenshot(0.5, folder_ / "late.png");
    driver_.ScheduleScreenshot(0.4, folder_ / "early.png");
    driver_.ScheduleScreenshot(2.0, folder_ / "later.png");
    driver_.RunFrames(1);  // 0.25
    EXPECT_TRUE(folder_.Names().empty());
    // Recoloured between the two frames, so blue in the file proves that it shows the frame at 0.5
    // and not the one before.
    panel.color = kBlue;
    driver_.RunFrames(1);  // 0.5: both due
    EXPECT_THAT(folder_.Names(), ElementsAre("early.png", "late.png"));
    EXPECT_EQ(driver_.PendingScreenshots(), 1u);

    Vector2Int size;
    const PixelImage::Pixel centre = Decoded(folder_ / "late.png", 100, 100, size);
    EXPECT_EQ(size, (Vector2Int{kSize, kSize}));
    EXPECT_TRUE(Near(centre, kBlue));
    EXPECT_EQ(centre.a, 255);
    EXPECT_TRUE(Near(Decoded(folder_ / "late.png", 5, 5, size), kBackground));
}

TEST_F(ScreenshotTest, SavingNowWritesTheLastFrameAndAFailureIsReported) {
    Box("Panel", root(), {0, 0, 200, 200}, kRed);
    Draw();
    ASSERT_TRUE(driver_.SaveScreenshot(folder_ / "now.png"));
    Vector2Int size;
    EXPECT_TRUE(Near(Decoded(folder_ / "now.png", 10, 10, size), kRed));
    LogCapture log;
    // The folder "missing" does not exist, so the write fails; the result is false and the path
    // appears in the log.
    EXPECT_FALSE(driver_.SaveScreenshot(folder_ / "missing/folder.png"));
    EXPECT_TRUE(log.Contains("missing/folder.png"));
}

TEST(ScreenshotSchedule, TakesDueShotsInTimeOrderTiesAsAddedOnce) {
    ScreenshotSchedule schedule;
    schedule.Add(1.0, "b");
    schedule.Add(0.5, "a");
    schedule.Add(1.0, "c");
    schedule.Add(3.0, "d");
    std::vector<std::string> taken;
    auto take = [&taken](const std::string& path) { taken.push_back(path); };
    schedule.TakeDue(0.49, take);
    EXPECT_TRUE(taken.empty());
    // A shot for 1.0 is due at 0.999999, while 0.49 above was too early for 0.5: the allowance
    // covers rounding, not a whole frame.
    schedule.TakeDue(1.0 - 1e-6, take);  // float frame times land just short
    EXPECT_THAT(taken, ElementsAre("a", "b", "c"));
    schedule.TakeDue(2.0, take);
    schedule.TakeDue(9.0, take);
    schedule.TakeDue(9.0, take);
    EXPECT_THAT(taken, ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(schedule.Pending(), 0u);
}

// One call to the pacer: when the frame ended, in seconds, the rate asked for, and the seconds it
// should then wait. A rate of 0 or -1 stands for the default.
struct PaceStep {
    double frameEnd;
    int fps;
    double wait;
};

struct PaceCase {
    const char* name;
    std::vector<PaceStep> steps;
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacing, WaitsOutTheRestOfEachPeriod) {
    // One pacer serves all steps of a case, because each wait depends on the due time left by the
    // frames before.
    FramePacer pacer;
    for (const PaceStep& step : GetParam().steps)
        EXPECT_NEAR(pacer.WaitAfterFrame(step.frameEnd, step.fps), step.wait, 1e-9)
            << "frame ending at " << step.frameEnd;
}

// Each wait is the next due time less the frame's end. At 50 per second the first case has due
// times 0.02, 0.04, 0.06 and 0.08, so a frame ending at 0.025 waits 0.015. In the stall case the
// due time 0.04 is long past at 0.5, so a full period is counted from there and the next due time
// is 0.54.
INSTANTIATE_TEST_SUITE_P(
    Table, FramePacing,
    ::testing::Values(
        PaceCase{"steady frames at 50 per second",
                 {{0.0, 50, 0.02}, {0.025, 50, 0.015}, {0.041, 50, 0.019}, {0.07, 50, 0.01}}},
        PaceCase{"a late frame is caught up, not skipped",
                 {{0.0, 50, 0.02}, {0.035, 50, 0.005}, {0.045, 50, 0.015}}},
        PaceCase{"a stall starts the schedule afresh",
                 {{0.0, 50, 0.02}, {0.5, 50, 0.02}, {0.53, 50, 0.01}}},
        PaceCase{"the platform default is 60 per second",
                 {{0.0, -1, 1.0 / 60}, {1.0 / 60, 0, 1.0 / 60}}},
        PaceCase{"a new rate applies from the next frame", {{0.0, 50, 0.02}, {0.02, 25, 0.04}}}));

TEST(FontLibrary, FindsTheDefaultFontOrTheChosenOne) {
    const std::string found = FontLibrary::DefaultFontFile();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(std::filesystem::exists(found));
    EXPECT_EQ(FontLibrary().Path(), found);
    EXPECT_EQ(FontLibrary("/chosen.ttf").Path(), "/chosen.ttf");
}

TEST(FontLibrary, AMissingFileIsReportedOnceAndDrawsNoText) {
    // Declared before the fonts, so SDL is still up when they are destroyed.
    const SdlLibrary sdl;
    LogCapture log;
    FontLibrary fonts("/no/such/font.ttf");
    EXPECT_EQ(fonts.At(20), nullptr);
    // Another size of the same missing file gives null again but no second error.
    EXPECT_EQ(fonts.At(30), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("/no/such/font.ttf"));
}

}  // namespace
}  // namespace engine::testing
