#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/font_library.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/pixel_image.h"
#include "engine/backend/sdl/screenshot_schedule.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_library.h"
#include "engine/backend/sdl/sdl_options.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/sdl/ui_renderer.h"
#include "engine/backend/sdl/world_renderer.h"
#include "engine/core/app.h"
#include "engine/core/real_clock.h"

struct SDL_Renderer;

namespace engine {

/// Runs an app in a window. Each frame: SDL's events become pointer input and key calls, a
/// changed drawable size goes to UiSystem::SetScreenSize, App::RunFrame runs (its draw hook
/// clears the frame unless the world will cover it, then runs the draw passes in order), due
/// screenshots are written, the frame is shown, and with the real clock the driver waits out the
/// rest of the app's frame period.
///
/// Draw passes: kWorldPass (the 3D view, when there is one) runs before kUiPass (the
/// interface); any other order number fits in between or around them.
class SdlDriver {
public:
    static constexpr int kWorldPass = 0;
    static constexpr int kUiPass = 100;
    using DrawPass = std::function<void(SDL_Renderer* renderer)>;

    /// Opens the window; throws std::runtime_error when SDL, the window or the renderer fail.
    explicit SdlDriver(SdlOptions options = {});
    ~SdlDriver();
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    /// The driver's own app (not the one hosted for a while, if any).
    App& GetApp() { return app_; }
    SdlWindow& Window() { return window_; }
    UiRenderer& Ui() { return ui_; }
    /// Draws the world in kWorldPass; its look may be changed at will.
    WorldRenderer& World() { return world_; }

    /// Game code maps keys to its actions here (for example pressing a named button).
    void SetKeyHandler(SdlInput::KeyHandler handler) { input_.SetKeyHandler(std::move(handler)); }
    /// Escape and the back key go here instead of asking to quit (set it before hosting: a guest
    /// has its own, Guest::back).
    void SetBackHandler(SdlInput::BackHandler handler) {
        input_.SetBackHandler(std::move(handler));
    }
    /// Called each frame after the window's events are read and before the frame runs, so input
    /// recorded here reaches its handlers in that frame (scripted input, for example).
    void SetBeforeFrame(std::function<void()> call) { own_.beforeFrame = std::move(call); }
    /// Pointer input goes here instead of the app's pointer dispatch while set (see SdlInput).
    void SetPointerHandler(SdlInput::PointerHandler handler) {
        input_.SetPointerHandler(std::move(handler));
    }
    /// While set, each frame lasts what next() returns (unscaled seconds, called once per frame
    /// after the before-frame call) instead of the fixed or the measured frame time. With the
    /// real clock the driver then paces frames so that each takes that time divided by rate on
    /// the wall clock (a replay at half or double speed); with a fixed frame time it never waits.
    void SetFrameSource(std::function<float()> next, double rate = 1.0) {
        own_.frameSource = std::move(next);
        own_.rate = rate > 0.0 ? rate : 1.0;
        sourceDeadline_ = -1.0;
        lastFrameStart_ = -1.0;
    }
    /// Called after each frame has run and been shown.
    void SetAfterFrame(std::function<void()> call) { own_.afterFrame = std::move(call); }

    /// Another app to run in the window for a while, and the calls that drive it: the same as
    /// the setters above are for the own app.
    struct Guest {
        App* app = nullptr;
        std::function<void()> beforeFrame;
        std::function<void()> afterFrame;
        std::function<float()> frameSource;  // empty: the own app's kind of frame time
        double rate = 1.0;
        SdlInput::PointerHandler pointer;  // empty: the guest's pointer dispatch
        SdlInput::BackHandler back;        // empty: Escape and the back key ask to quit
    };
    /// A clock of the kind the own app has (a manual one with a fixed frame time), for a guest.
    std::unique_ptr<RealClock> MakeGuestClock() const;
    /// From the next frame on, the guest's app runs, is drawn, takes the window's size and gets
    /// the pointer, instead of the own app, which stands as it is (its clock may run on; when it
    /// comes back its first frame takes no time). Keys reach no key handler meanwhile. The guest
    /// app must have been made with MakeGuestClock() and outlive the hosting; throws
    /// std::logic_error otherwise or while another guest is hosted.
    void Host(Guest guest);
    /// The own app runs again from the next frame. Safe when nothing is hosted; not from inside
    /// the guest's calls.
    void EndHosting();
    bool Hosting() const { return guest_ != nullptr; }
    /// Adds a pass to every drawn frame; passes run by order, ties in the order added.
    void AddDrawPass(int order, DrawPass pass);

    /// Writes a PNG after the first frame drawn at or after gameTime (App game time).
    void ScheduleScreenshot(double gameTime, std::string path);
    size_t PendingScreenshots() const { return screenshots_.Pending(); }
    /// The last drawn frame's pixels; reliable between frames on the offscreen surface only.
    PixelImage Capture() const { return window_.Capture(); }
    /// Capture() as a PNG file; false when it cannot be written.
    bool SaveScreenshot(const std::string& path) const { return window_.SavePng(path); }

    /// Run ends once this much unscaled time has passed (negative: never).
    void SetExitAfter(double seconds) { exitAfter_ = seconds; }
    void RequestQuit() { input_.RequestQuit(); }
    /// The window was closed, Escape pressed without a back handler, RequestQuit called or the
    /// exit time reached.
    bool QuitRequested() const { return input_.QuitRequested(); }

    /// Runs up to n frames, fewer when a quit is asked for.
    void RunFrames(int n);
    /// Runs frames for this much unscaled time; with a fixed frame time a partial frame counts
    /// as a whole one.
    void RunFor(double seconds);
    /// Runs frames until a quit is asked for.
    void Run();
    /// Runs one frame without waiting out the frame period, for a host that calls it at its own
    /// pace (a browser's animation frames) and must never be blocked.
    float StepFrame();
    /// Draws and shows the app's current state without running a frame: for benchmarks.
    void RenderFrame();

private:
    double sourceDeadline_ = -1.0;  // when the frame from the source should end, on the clock

    // The app whose frames run now, with its calls: the own one's or the guest's.
    Guest& Running() { return guest_ ? *guest_ : own_; }
    ManualClock* RunningManualClock() { return guest_ ? guestManualClock_ : manualClock_; }
    void MoveDrawHook(App& from, App& to);

    void Frame();
    void WaitForSourcePace(float frameTime);
    void SyncScreenSize();
    void DrawPasses();

    struct Pass {
        int order;
        DrawPass draw;
    };

    SdlOptions options_;
    SdlLibrary library_;
    SdlWindow window_;
    FontLibrary fonts_;
    ManualClock* manualClock_ = nullptr;  // set in fixed-frame-time mode
    App app_;
    UiRenderer ui_;
    WorldRenderer world_;
    SdlInput input_;
    std::vector<Pass> passes_;
    ScreenshotSchedule screenshots_;
    FramePacer pacer_;
    App::HookId drawHook_ = 0;
    Vector2Int screen_{0, 0};
    double exitAfter_ = -1.0;
    double lastFrameStart_ = -1.0;
    bool drawn_ = false;
    // The own app and the calls set above; its pointer and back key go through the input.
    Guest own_;
    std::unique_ptr<Guest> guest_;
    ManualClock* guestManualClock_ = nullptr;
    SdlInput::Routing ownRouting_;  // put aside while a guest is hosted
};

}  // namespace engine
