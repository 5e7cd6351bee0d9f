#include "engine/backend/sdl/sdl_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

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
    drawHook_ = app_.AddFrameHook(FramePhase::Draw, [this] { DrawPasses(); });
    AddDrawPass(kWorldPass, [this](SDL_Renderer*) { world_.Draw(); });
    AddDrawPass(kUiPass, [this](SDL_Renderer*) { ui_.Draw(); });
    // Scenes built before the first frame already lay out for the real screen.
    SyncScreenSize();
}

SdlDriver::~SdlDriver() {
    app_.RemoveFrameHook(drawHook_);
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
    app_.Service<UiSystem>().SetScreenSize(size.x, size.y);
}

void SdlDriver::DrawPasses() {
    // Clearing what the world's sky and ground will cover anyway would only cost time.
    if (!world_.CoversFrame()) window_.Clear(options_.clearColor);
    for (const Pass& pass : passes_) pass.draw(window_.Renderer());
    drawn_ = true;
}

void SdlDriver::Frame() {
    const float frameTime = StepFrame();
    if (frameSource_ && !manualClock_) {
        WaitForSourcePace(frameTime);
    } else if (!manualClock_) {
        const double wait = pacer_.WaitAfterFrame(app_.Clock().Now(), app_.TargetFrameRate());
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

float SdlDriver::StepFrame() {
    input_.Poll();
    SyncScreenSize();
    if (beforeFrame_) beforeFrame_();
    float frameTime = frameSource_ ? frameSource_() : options_.fixedFrameTime;
    if (manualClock_) {
        manualClock_->Advance(frameTime);
    } else if (!frameSource_) {
        const double now = app_.Clock().Now();
        frameTime = lastFrameStart_ < 0.0 ? 0.0f : static_cast<float>(now - lastFrameStart_);
        lastFrameStart_ = now;
    }
    drawn_ = false;
    app_.RunFrame(frameTime);
    if (drawn_) {
        // Read back before showing: after presenting, the back buffer's content is undefined.
        screenshots_.TakeDue(app_.GetTime().TimeSinceStart(),
                             [this](const std::string& path) { window_.SavePng(path); });
        window_.Present();
    }
    if (afterFrame_) afterFrame_();
    if (exitAfter_ >= 0.0 &&
        app_.GetTime().UnscaledTimeSinceStart() + ScreenshotSchedule::kTimeSlack >= exitAfter_)
        input_.RequestQuit();
    return frameTime;
}

void SdlDriver::WaitForSourcePace(float frameTime) {
    // Deadlines add up, so that rounding in the sleeps never makes the whole run drift; a run
    // that fell far behind (a stall) starts counting afresh instead of hurrying to catch up.
    const double now = app_.Clock().Now();
    if (sourceDeadline_ < 0.0 || now - sourceDeadline_ > 0.25) sourceDeadline_ = now;
    sourceDeadline_ += static_cast<double>(frameTime) / sourceRate_;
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
    const double end = app_.GetTime().UnscaledTimeSinceStart() + seconds;
    while (!QuitRequested() && app_.GetTime().UnscaledTimeSinceStart() < end) Frame();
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
