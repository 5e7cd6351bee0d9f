/*
 * Plays the race with one simulated finger that presses the throttle and upshift buttons through
 * the event system. Start finds the buttons and their screen positions; after that each Update
 * either ends a tap begun the frame before or lets the profile or the script act. A profile revs
 * during the countdown, lets go of the throttle after it and then shifts by the needle or by the
 * clock. Late actions are stored as a time to act at and carried out by a later frame. All times
 * count from the scene's start.
 */
#include "game/sim/sim_driver.h"

#include "car/gear.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {

std::span<const engine::AssetField> SimDriver::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&SimDriver::_engineRPM>("_engineRPM"),
        engine::Required<&SimDriver::_isLaunchCountingDown>("_isLaunchCountingDown"),
        engine::Required<&SimDriver::_currentGear>("_currentGear"),
        engine::Required<&SimDriver::_playerCar>("_playerCar"),
    };
    return fields;
}

void SimDriver::Awake() {
    // Needs _playerCar to be bound already, so the component must not wake before the binder has
    // run.
    drivetrain = _playerCar->drivetrain;
}

void SimDriver::Start() {
    sceneStart_ = GetTime().TimeSinceStart();
    events_ = &GetApp().Service<engine::EventSystem>();
    random_.Seed(driverSeed);
    throttle_ = Button(kThrottleButton);
    upshift_ = Button(kUpshiftButton);
    // The drive buttons never move during a race: where a thumb lands is worked out once.
    GetApp().Service<engine::UiSystem>().UpdateLayouts();
    if (throttle_) throttleAt_ = throttle_->ScreenCenter();
    if (upshift_) upshiftAt_ = upshift_->ScreenCenter();
}

// A missing button costs a warning and gives null, and Press then does nothing for it.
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
        // The release takes the whole frame: a script action or shift that falls due now waits for
        // the next one.
        return;
    }
    const double now = GetTime().TimeSinceStart() - sceneStart_;
    if (script.empty())
        FollowProfile(now);
    else
        FollowScript(now);
}

// A profile without lateness draws nothing from the generator.
float SimDriver::Late() {
    if (profile.lateMax <= 0.0f) return 0.0f;
    return random_.Range(profile.lateMin, profile.lateMax);
}

void SimDriver::FollowProfile(double now) {
    const float rpm = _engineRPM->Value();
    if (_isLaunchCountingDown->Value()) {
        Rev(now, rpm);
        return;
    }
    // The first frame after the countdown only lifts the finger, since it must be free before it
    // can tap upshift. A late throttle action still pending is dropped, as only Rev carries it
    // out.
    if (held_ != nullptr) {
        Release(kThrottleButton);
        return;
    }
    if (profile.tapEvery > 0.0f) {
        if (nextMash_ < 0.0) nextMash_ = now;
        if (now >= nextMash_ - 1e-9) {
            // Counted from the planned time and not from now, so the rhythm does not drift with
            // the frames: with 0.1 s and a first tap at 3.00, the next are due at 3.10 and 3.20
            // even if one lands at 3.11.
            nextMash_ += profile.tapEvery;
            TapUpshift();
        }
        return;
    }
    Shift(now, rpm);
}

void SimDriver::Rev(double now, float rpm) {
    if (profile.holdThrottle) {
        if (held_ == nullptr) Press(kThrottleButton);
        return;
    }
    // While a late action is pending nothing new is decided, and the revs are not looked at again
    // when it falls due.
    if (throttleActionAt_ >= 0.0) {
        if (now >= throttleActionAt_ - 1e-9) {
            throttleActionAt_ = -1.0;
            if (held_ != nullptr)
                Release(kThrottleButton);
            else
                Press(kThrottleButton);
        }
        return;
    }
    // Two thresholds make a band. With launchRpm 5000 and pressBelowRpm 4500 the throttle is let
    // go at 5000 and pressed again only under 4500; in between the finger stays as it is.
    const float pressBelow =
        profile.pressBelowRpm > 0.0f ? profile.pressBelowRpm : profile.launchRpm;
    if (held_ == nullptr && rpm < pressBelow) {
        const float late = profile.watchesNeedle ? Late() : 0.0f;
        if (late > 0.0f)
            throttleActionAt_ = now + late;
        else
            Press(kThrottleButton);
    } else if (held_ != nullptr && rpm >= profile.launchRpm) {
        const float late = Late();
        if (late > 0.0f)
            throttleActionAt_ = now + late;
        else
            Release(kThrottleButton);
    }
}

void SimDriver::Shift(double now, float rpm) {
    const car::Gear* gear = _currentGear->gear;
    // A tap already decided is carried out whatever the needle or the gear has done since.
    if (tapAt_ >= 0.0) {
        if (now < tapAt_ - 1e-9) return;
        tapAt_ = -1.0;
        TapUpshift();
        return;
    }
    // A driver knows the top gear: no hammering on the button once there is none above.
    if (!gear || !drivetrain->IsNextGearAvailable(*gear)) return;
    const std::optional<float> target = profile.ShiftRpm(gear->gearId);
    if (!target) return;
    // Whether the shift is missed is drawn once per gear; a draw in every frame would make a miss
    // all but certain to be undone by the next.
    if (gear != decidedGear_) {
        decidedGear_ = gear;
        missing_ = profile.missChance > 0.0f && random_.Value() < profile.missChance;
        needleBelow_ = !profile.watchesNeedle;
    }
    const float max = static_cast<float>(drivetrain->MaxEngineRPM());
    if (rpm < (missing_ ? max : *target)) {
        needleBelow_ = true;
        return;
    }
    // For a driver watching the needle: with shift revs of 6000 and a gear engaged at 6400,
    // nothing happens until the revs have dropped below 6000 and climbed back.
    if (!needleBelow_) return;
    const float late = Late();
    if (late > 0.0f)
        tapAt_ = now + late;
    else
        TapUpshift();
}

void SimDriver::FollowScript(double now) {
    // Runs every action that is due, strictly in list order, so an action waits for those listed
    // before it even if its own time has passed.
    while (nextAction_ < script.size() && script[nextAction_].seconds <= now + 1e-9) {
        switch (script[nextAction_++].kind) {
            case DriveAction::Kind::PressThrottle:
                Press(kThrottleButton);
                break;
            case DriveAction::Kind::ReleaseThrottle:
                Release(kThrottleButton);
                break;
            case DriveAction::Kind::TapUpshift:
                // There is only one finger, so it leaves the throttle before tapping; the script
                // has to press the throttle again itself.
                if (held_ != nullptr) Release(held_);
                TapUpshift();
                return;  // the release must come in a later frame
        }
    }
}

void SimDriver::TapUpshift() {
    Press(kUpshiftButton);
    releaseUpshiftNextFrame_ = true;
}

void SimDriver::Press(const char* button) {
    // Compares pointers, not text, so callers must pass the class's own button constants.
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
