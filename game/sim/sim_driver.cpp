#include "game/sim/sim_driver.h"

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SimDriver::Start() { sceneStart_ = GetTime().TimeSinceStart(); }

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
    if (shiftRpm && rpm >= *shiftRpm && assets->currentGear->gear != nullptr) {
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
    engine::SceneObject* object = Object().GetScene().Find(button);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        engine::Log::Warning(std::string("sim driver: no button named \"") + button + "\"");
        return;
    }
    const engine::Vector2 at = rect->ScreenCenter();
    GetApp().Service<engine::EventSystem>().PointerDown(at.x, at.y);
    held_ = button;
}

void SimDriver::Release(const char* button) {
    engine::SceneObject* object = Object().GetScene().Find(button);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vector2 at = rect ? rect->ScreenCenter() : engine::Vector2{};
    GetApp().Service<engine::EventSystem>().PointerUp(at.x, at.y);
    held_ = nullptr;
}

}  // namespace game
