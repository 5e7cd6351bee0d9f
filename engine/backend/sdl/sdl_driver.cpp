#include "engine/backend/sdl/sdl_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

std::unique_ptr<RealClock> MakeClock(bool fixed, ManualClock*& manual) {
    if (!fixed) return std::make_unique<SteadyClock>();
    auto clock = std::make_unique<ManualClock>();
    manual = clock.get();
    return clock;
}

}  // namespace

SdlDriver::SdlDriver(SdlOptions options)
    : options_(std::move(options)),
      window_(options_),
      fonts_(options_.fontPath),
      app_(MakeClock(options_.fixedFrameTime > 0.0f, manualClock_)),
      ui_(app_, window_, fonts_),
      world_(app_, window_),
      input_(app_.Service<EventSystem>(), window_) {
    own_.app = &app_;
    drawHook_ = app_.AddFrameHook(FramePhase::Draw, [this] { DrawPasses(); });
    AddDrawPass(kWorldPass, [this](SDL_Renderer*) { world_.Draw(); });
    AddDrawPass(kUiPass, [this](SDL_Renderer*) { ui_.Draw(); });
    // Scenes built before the first frame already lay out for the real screen.
    SyncScreenSize();
}

SdlDriver::~SdlDriver() {
    Running().app->RemoveFrameHook(drawHook_);
}

std::unique_ptr<RealClock> SdlDriver::MakeGuestClock() const {
    if (manualClock_) return std::make_unique<ManualClock>();
    return std::make_unique<SteadyClock>();
}

void SdlDriver::MoveDrawHook(App& from, App& to) {
    from.RemoveFrameHook(drawHook_);
    drawHook_ = to.AddFrameHook(FramePhase::Draw, [this] { DrawPasses(); });
    ui_.SetApp(to);
    world_.SetApp(to);
    // The next frame lays out for the window, whatever size the other app last saw.
    screen_ = {0, 0};
    SyncScreenSize();
    lastFrameStart_ = -1.0;
    sourceDeadline_ = -1.0;
}

void SdlDriver::Host(Guest guest) {
    if (guest_) throw std::logic_error("SdlDriver::Host: an app is hosted already");
    if (!guest.app) throw std::logic_error("SdlDriver::Host: no app given");
    ManualClock* manual = dynamic_cast<ManualClock*>(&guest.app->Clock());
    if ((manual != nullptr) != (manualClock_ != nullptr))
        throw std::logic_error("SdlDriver::Host: the guest's clock is not of the driver's kind");
    if (guest.rate <= 0.0) guest.rate = 1.0;
    SdlInput::Routing routing;
    routing.events = &guest.app->Service<EventSystem>();
    routing.pointer = guest.pointer;
    routing.back = guest.back;
    ownRouting_ = input_.SwapRouting(std::move(routing));
    guestManualClock_ = manual;
    guest_ = std::make_unique<Guest>(std::move(guest));
    MoveDrawHook(app_, *guest_->app);
}

void SdlDriver::EndHosting() {
    if (!guest_) return;
    input_.SwapRouting(std::move(ownRouting_));
    ownRouting_ = {};
    App& guest = *guest_->app;
    guest_.reset();
    guestManualClock_ = nullptr;
    MoveDrawHook(guest, app_);
}

void SdlDriver::AddDrawPass(int order, DrawPass pass) {
    const auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                                     [](int o, const Pass& p) { return o < p.order; });
    passes_.insert(at, Pass{order, std::move(pass)});
}

void SdlDriver::ScheduleScreenshot(double gameTime, std::string path) {
    screenshots_.Add(gameTime, std::move(path));
}

void SdlDriver::SyncScreenSize() {
    const Vector2Int size = window_.DrawableSize();
    if (size == screen_) return;
    screen_ = size;
    Running().app->Service<UiSystem>().SetScreenSize(size.x, size.y);
}

void SdlDriver::DrawPasses() {
    // Clearing what the world's sky and ground will cover anyway would only cost time.
    if (!world_.CoversFrame()) window_.Clear(options_.clearColor);
    for (const Pass& pass : passes_) pass.draw(window_.Renderer());
    drawn_ = true;
}

void SdlDriver::Frame() {
    const float frameTime = StepFrame();
    if (Running().frameSource && !manualClock_) {
        WaitForSourcePace(frameTime);
    } else if (!manualClock_) {
        App& app = *Running().app;
        const double wait = pacer_.WaitAfterFrame(app.Clock().Now(), app.TargetFrameRate());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

float SdlDriver::StepFrame() {
    input_.Poll();
    SyncScreenSize();
    // A guest's calls may end its hosting only after its frame; these stay the frame's own.
    Guest& run = Running();
    const bool hosting = &run != &own_;
    App& app = *run.app;
    if (run.beforeFrame) run.beforeFrame();
    float frameTime = run.frameSource ? run.frameSource() : options_.fixedFrameTime;
    if (ManualClock* manual = RunningManualClock()) {
        manual->Advance(frameTime);
    } else if (!run.frameSource) {
        const double now = app.Clock().Now();
        frameTime = lastFrameStart_ < 0.0 ? 0.0f : static_cast<float>(now - lastFrameStart_);
        // A stall (a dragged window, a busy machine) slows the game down instead of making one
        // frame of it: a replay's frames are at most this long, as --dt's are.
        frameTime = std::min(frameTime, engine::kLongestFrameTime);
        lastFrameStart_ = now;
    }
    drawn_ = false;
    app.RunFrame(frameTime);
    if (drawn_) {
        // Read back before showing: after presenting, the back buffer's content is undefined.
        // The shots are timed by the own app's game time; a hosted app's frames take none.
        if (!hosting)
            screenshots_.TakeDue(app_.GetTime().TimeSinceStart(),
                                 [this](const std::string& path) { window_.SavePng(path); });
        window_.Present();
    }
    if (run.afterFrame) run.afterFrame();
    if (exitAfter_ >= 0.0 &&
        app_.GetTime().UnscaledTimeSinceStart() + ScreenshotSchedule::kTimeSlack >= exitAfter_)
        input_.RequestQuit();
    return frameTime;
}

void SdlDriver::WaitForSourcePace(float frameTime) {
    // Deadlines add up, so that rounding in the sleeps never makes the whole run drift; a run
    // that fell far behind (a stall) starts counting afresh instead of hurrying to catch up.
    const double now = Running().app->Clock().Now();
    if (sourceDeadline_ < 0.0 || now - sourceDeadline_ > 0.25) sourceDeadline_ = now;
    sourceDeadline_ += static_cast<double>(frameTime) / Running().rate;
    const double wait = sourceDeadline_ - now;
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void SdlDriver::RunFrames(int n) {
    for (int i = 0; i < n && !QuitRequested(); ++i) Frame();
}

void SdlDriver::RunFor(double seconds) {
    if (manualClock_) {
        // A float frame time is rarely exact: 1 s at 0.02 s must be 50 frames, not 51.
        RunFrames(static_cast<int>(std::ceil(seconds / options_.fixedFrameTime - 1e-4)));
        return;
    }
    // By the clock of the app running now; a change of app ends it.
    App& app = *Running().app;
    const double end = app.GetTime().UnscaledTimeSinceStart() + seconds;
    while (!QuitRequested() && Running().app == &app &&
           app.GetTime().UnscaledTimeSinceStart() < end)
        Frame();
}

void SdlDriver::Run() {
    while (!QuitRequested()) Frame();
}

void SdlDriver::RenderFrame() {
    SyncScreenSize();
    DrawPasses();
    window_.Present();
}

}  // namespace engine
