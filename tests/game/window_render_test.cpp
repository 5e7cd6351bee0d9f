// Real frames of the game's scenes, drawn by the window backend on the offscreen software
// renderer, checked pixel by pixel where the model says a thing is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/backend/sdl/sdl_driver.h"
#include "engine/core/log_capture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/play/play_session.h"
#include "game/window/keyboard_controls.h"
#include "hud/ui_tachometer.h"
#include "tests/game/play_fixture.h"

namespace game {
namespace {

using Pixel = engine::PixelImage::Pixel;

// Each test starts one scene in an offscreen window, runs it to a chosen game time and compares
// captured pixels with the places the interface model reports for its elements. Start must come
// first, since it creates the driver and session that the other helpers use. The same driver
// serves the whole test, so a later RunUntil carries on from the frame where the last one stopped.
class WindowRenderTest : public ::testing::Test {
protected:
    void Start(const std::string& scene, const std::string& input) {
        const PlaySettings options = testing::PlayOptions(scene, data_);
        LoadPlayAssets(options, db_);
        engine::SdlOptions window;
        // A fixed step ties game time to the number of frames and not to drawing speed: 3.0
        // seconds is about 180 frames on any machine.
        window.fixedFrameTime = 1.0f / 60.0f;
        driver_ = std::make_unique<engine::SdlDriver>(window);
        std::vector<InputAction> actions;
        if (!input.empty()) {
            std::istringstream in(input);
            actions = ParseInputScript(in, "input");
        }
        session_ =
            std::make_unique<PlaySession>(driver_->GetApp(), db_, options, std::move(actions));
        // Set only after session_ exists, because the hook dereferences it. A test that sets its
        // own hook replaces this one and must call the session itself.
        driver_->SetBeforeFrame([this] { session_->BeforeFrame(); });
    }
    ~WindowRenderTest() override {
        // The session was built on the driver's App, so it goes first.
        session_.reset();
        driver_.reset();
    }

    // Runs until the game time, then reads the frame back.
    engine::PixelImage RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) driver_->RunFrames(1);
        // The time is counted from the start of the run, not from the previous call. A time
        // already reached runs no frame and captures the current one.
        return driver_->Capture();
    }
    engine::RectTransform& Rect(const char* name) {
        engine::SceneObject* object = driver_->GetApp().ActiveScene()->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<engine::RectTransform>();
    }
    // Rounds to the nearest pixel, so 10.6 reads pixel 11 where a plain cast would read 10.
    static Pixel At(const engine::PixelImage& image, engine::Vector2 p) {
        return image.At(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    engine::LogCapture quiet_;
    testing::TempDataFolder data_{"redline_render"};
    engine::AssetDatabase db_;
    std::unique_ptr<engine::SdlDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

// The hint card closed at once, so the race starts with the scene.
constexpr const char* kCardClosed = "0.0 tap StartMenuClose\n";

TEST_F(WindowRenderTest, ThePerfectStartArcIsGreenWhereTheTachometerPutsIt) {
    Start("MAIN_Scene_VORDEL", kCardClosed);
    const engine::PixelImage frame = RunUntil(3.0);  // the dials have faded in
    engine::RectTransform& dial = Rect("Tachometer");
    const auto corners = dial.ScreenCorners();
    // Corners run bottom left, top left, top right, bottom right, so 1 to 2 is the top edge and
    // half of it the dial's radius.
    const float radius = std::abs(corners[2].x - corners[1].x) * 0.5f;
    const engine::Vector2 centre = dial.ScreenCenter();
    const auto& tach = *dial.Object().GetComponent<hud::UI_Tachometer>();
    // Where the needle would point at a given rpm, on the ring of the arcs.
    const auto onRing = [&](float rpm) {
        const float degrees = tach.startAngle + rpm / 1000.0f * tach.AngleRangePerThousandRPM();
        const float rad = degrees * 3.14159265f / 180.0f;
        const float r = radius * 0.89f;
        // Zero degrees is straight up and positive angles turn anticlockwise: at 90 the sine is 1
        // and the point lies r to the left of the centre. Screen y grows downwards, hence the
        // minus for up.
        return engine::Vector2{centre.x - std::sin(rad) * r, centre.y - std::cos(rad) * r};
    };
    // The player's perfect start is 5000 to 6500 rpm.
    const Pixel inside = At(frame, onRing(5750.0f));
    // 5750 is the middle of the window, 750 rpm from either end, so a small error in the angle
    // still lands on the arc. The limit on red rules out white and yellow, which are also high in
    // green.
    EXPECT_GT(inside.g, 150) << ::testing::PrintToString(inside);
    EXPECT_LT(inside.r, 100);
    // One sample on each side of the window, 2000 rpm below it and 1000 above, so an arc that is
    // too long either way fails.
    for (float rpm : {3000.0f, 7500.0f}) {
        const Pixel outside = At(frame, onRing(rpm));
        EXPECT_LT(outside.g, 100) << rpm << " rpm: " << ::testing::PrintToString(outside);
    }
}

TEST_F(WindowRenderTest, TheCountdownDigitsAreDrawnOnceItStarts) {
    Start("MAIN_Scene_VORDEL", kCardClosed);
    const auto inkIn = [&](const engine::PixelImage& frame) {
        const auto c = Rect("CountdownText").ScreenCorners();
        int ink = 0;
        // Steps of two in both directions read about a quarter of the pixels, so the 200 samples
        // asked for below stand for roughly 800 white pixels.
        for (int y = static_cast<int>(c[1].y); y < static_cast<int>(c[0].y); y += 2)
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[3].x); x += 2) {
                const Pixel p = frame.At(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) ++ink;
            }
        return ink;
    };
    // The world behind has white of its own (kerbs, a roof): the digits are what the start adds.
    const int before = inkIn(RunUntil(1.0));
    // Must follow the earlier capture in its own statement, as game time cannot go back.
    const int during = inkIn(RunUntil(3.0));
    EXPECT_GT(during - before, 200) << "\"3.00\" is on screen: " << before << " -> " << during;
}

TEST_F(WindowRenderTest, ALockedRaceShowsItsPadlockAndTheOpenOneDoesNot) {
    Start("MENU_Scene", "0.2 tap StageCarousel\n");
    const engine::PixelImage frame = RunUntil(1.0);  // the grid has faded in
    const auto padlockBody = [&](const char* race) {
        engine::SceneObject* button = driver_->GetApp().ActiveScene()->Find(race);
        const auto c =
            button->FindChild("LockIcon")->GetComponent<engine::RectTransform>()->ScreenCorners();
        // The lower half of the icon is the padlock's body.
        return At(frame, {(c[0].x + c[3].x) * 0.5f, c[1].y + (c[0].y - c[1].y) * 0.75f});
    };
    // The icon's top is c[1].y and its bottom c[0].y: for an icon from y 100 to 140 the sample is
    // taken at 130.
    const Pixel locked = padlockBody("RaceButton2");
    EXPECT_NEAR(locked.r, 140, 25) << ::testing::PrintToString(locked);
    EXPECT_NEAR(locked.b, 153, 25);
    const Pixel open = padlockBody("RaceButton1");
    // The open race is read at the same spot of its own icon and compared with the locked pixel,
    // not with a fixed colour. It fails only if red and blue are both within 10 of the padlock's.
    EXPECT_FALSE(std::abs(open.r - locked.r) < 10 && std::abs(open.b - locked.b) < 10)
        << ::testing::PrintToString(open);
}

TEST_F(WindowRenderTest, TheKeyboardsFocusIsOutlinedOnceAKeyIsUsedAndMovesWithIt) {
    Start("MENU_Scene", "");
    KeyboardControls keys(driver_->GetApp());
    // Replaces the hook from Start, so the session's step is repeated here ahead of the
    // keyboard's.
    driver_->SetBeforeFrame([&] {
        session_->BeforeFrame();
        keys.BeforeFrame();
    });
    const engine::Color c = engine::UiRenderer::kFocusColor;
    const auto focusColoured = [&](Pixel p) {
        // Colour channels run from 0 to 1 and pixels from 0 to 255; the margin of 2 absorbs
        // rounding.
        return std::abs(p.r - std::lround(c.r * 255)) <= 2 &&
               std::abs(p.g - std::lround(c.g * 255)) <= 2 &&
               std::abs(p.b - std::lround(c.b * 255)) <= 2;
    };
    // The middle of each side of the ring, those inside the frame.
    const auto ringed = [&](const engine::PixelImage& frame, const char* name) {
        const auto k = Rect(name).ScreenCorners();
        // Distance from the element's edge to the middle of the outline's stroke: a gap of 4 and a
        // width of 6 would give 7.
        const float out = engine::UiRenderer::kFocusGap + engine::UiRenderer::kFocusWidth * 0.5f;
        const float midX = (k[0].x + k[3].x) * 0.5f, midY = (k[0].y + k[1].y) * 0.5f;
        int inFrame = 0, coloured = 0;
        for (const engine::Vector2 p : {engine::Vector2{k[0].x - out, midY},
                                        {k[3].x + out, midY},
                                        {midX, k[1].y - out},
                                        {midX, k[0].y + out}}) {
            if (p.x < 0 || p.y < 0 || p.x >= frame.width || p.y >= frame.height) continue;
            ++inFrame;
            coloured += focusColoured(At(frame, p));
        }
        // At least two sides must be in the frame; otherwise an element wholly off screen would
        // pass with zero of zero.
        return inFrame >= 2 && coloured == inFrame;
    };
    const engine::PixelImage untouched = RunUntil(0.3);
    // Scans the whole frame, so nothing else in the menu may come within the margin of the focus
    // colour.
    EXPECT_FALSE(std::any_of(untouched.pixels.begin(), untouched.pixels.end(), focusColoured))
        << "no outline until a key is used";

    keys.OnKey("Tab", true);
    const engine::PixelImage tabbed = RunUntil(0.4);
    EXPECT_TRUE(ringed(tabbed, "WorkshopButton"));
    // Checking the other element too shows that the outline moved and was not merely added.
    EXPECT_FALSE(ringed(tabbed, "StageCarousel"));

    keys.OnKey("Left", true);
    const engine::PixelImage back = RunUntil(0.5);
    EXPECT_TRUE(ringed(back, "StageCarousel"));
    EXPECT_FALSE(ringed(back, "WorkshopButton"));
    // The hook refers to keys, a local that is destroyed before the fixture's driver, so it is
    // cleared while keys still exists.
    driver_->SetBeforeFrame({});
}

}  // namespace
}  // namespace game
