#include "game/sim/sim_driver.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {

void SimDriver::Start() {
    sceneStart_ = GetTime().TimeSinceStart();
    events_ = &GetApp().Service<engine::EventSystem>();
    throttle_ = Button(kThrottleButton);
    upshift_ = Button(kUpshiftButton);
    // The drive buttons never move during a race: where a thumb lands is worked out once.
    GetApp().Service<engine::UiSystem>().UpdateLayouts();
    if (throttle_) throttleAt_ = throttle_->ScreenCenter();
    if (upshift_) upshiftAt_ = upshift_->ScreenCenter();
}

engine::RectTransform* SimDriver::Button(const char* name) const {
    engine::SceneObject* object = Object().GetScene().Find(name);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) engine::Log::Warning(std::string("sim driver: no button named \"") + name + "\"");
    return rect;
}

void SimDriver::Update() {
    // A tap is a press in one frame and the release in the next.
    if (releaseUpshiftNextFrame_) {
        releaseUpshiftNextFrame_ = false;
        Release(kUpshiftButton);
        return;
    }
    if (script.empty())
        FollowRules();
    else
        FollowScript(GetTime().TimeSinceStart() - sceneStart_);
}

void SimDriver::FollowRules() {
    const float rpm = assets->engineRPM->Value();
    if (assets->isLaunchCountingDown->Value()) {
        const bool wantThrottle = rpm < launchRpm;
        if (wantThrottle && held_ == nullptr) Press(kThrottleButton);
        if (!wantThrottle && held_ != nullptr) Release(kThrottleButton);
        return;
    }
    if (held_ != nullptr) {
        Release(kThrottleButton);
        return;
    }
    // A driver knows the top gear: no hammering on the button once there is none above.
    const car::Gear* gear = assets->currentGear->gear;
    if (shiftRpm && rpm >= *shiftRpm && gear && assets->playerDrivetrain->IsNextGearAvailable(*gear)) {
        Press(kUpshiftButton);
        releaseUpshiftNextFrame_ = true;
    }
}

void SimDriver::FollowScript(double now) {
    while (nextAction_ < script.size() && script[nextAction_].seconds <= now + 1e-9) {
        switch (script[nextAction_++].kind) {
            case DriveAction::Kind::PressThrottle: Press(kThrottleButton); break;
            case DriveAction::Kind::ReleaseThrottle: Release(kThrottleButton); break;
            case DriveAction::Kind::TapUpshift:
                if (held_ != nullptr) Release(held_);
                Press(kUpshiftButton);
                releaseUpshiftNextFrame_ = true;
                return;  // the release must come in a later frame
        }
    }
}

void SimDriver::Press(const char* button) {
    engine::RectTransform* rect = button == kThrottleButton ? throttle_ : upshift_;
    if (!rect) return;
    const engine::Vector2 at = button == kThrottleButton ? throttleAt_ : upshiftAt_;
    events_->PointerDown(at.x, at.y);
    held_ = button;
}

void SimDriver::Release(const char* button) {
    const engine::Vector2 at = button == kThrottleButton ? throttleAt_ : upshiftAt_;
    events_->PointerUp(at.x, at.y);
    held_ = nullptr;
}

}  // namespace game
