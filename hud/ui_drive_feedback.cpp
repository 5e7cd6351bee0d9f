/*
 * Turns the launch, the upshifts and the finish into short words, and the current revs into a lamp
 * colour. The launch and finish banners are triggered by events, while the shift label, the shift
 * light and the hiding of the finish banner poll state each frame. Launch and shift verdicts come
 * from the car judging functions; label and light both use JudgeShift, so they share one rule for
 * the green window. The cached drivetrain pointers are set in Awake and must be there before a
 * launch or a light update reads them.
 */
#include "hud/ui_drive_feedback.h"

#include <cmath>

#include "car/drive_judgement.h"
#include "engine/core/asset_field.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "hud/ui_dials.h"
#include "hud/ui_tachometer.h"

namespace hud {

namespace {

engine::Color LaunchColor(car::LaunchJudgement launch) {
    switch (launch) {
        case car::LaunchJudgement::Perfect:
            return kJudgedGood;
        case car::LaunchJudgement::TooSlow:
            return kJudgedEarly;
        // Breaks to the shared return instead of using a default label, so a compiler can still
        // warn about an unhandled verdict, and the function returns a colour for any value.
        case car::LaunchJudgement::TooMuch:
            break;
    }
    return kJudgedBad;
}

engine::Color ShiftColor(car::ShiftJudgement shift) {
    switch (shift) {
        case car::ShiftJudgement::Perfect:
            return kJudgedGood;
        case car::ShiftJudgement::Early:
            return kJudgedEarly;
        case car::ShiftJudgement::Late:
            break;
    }
    return kJudgedBad;
}

}  // namespace

// --- Launch banner ----------------------------------------------------------------------------

void UI_LaunchBanner::Awake() {
    // Taken once, so a drivetrain assigned to the car afterwards is not picked up here.
    drivetrain = _playerCar->drivetrain;
}

void UI_LaunchBanner::OnLaunch() {
    // The sequence publishes the revs it judges every frame and changes them only in its own
    // step, so the published value is the one it judges, whichever of the two runs first.
    const car::LaunchJudgement launch =
        car::JudgeLaunch(drivetrain->PerfectStartRPMRate(), _engineRPM->Value());
    if (callout) callout->Show(car::LaunchBannerText(launch), LaunchColor(launch), kShowSeconds);
}

std::span<const engine::AssetField> UI_LaunchBanner::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_LaunchBanner::_onLaunchCountdownCompleted>(
            "_onLaunchCountdownCompleted"),
        engine::Required<&UI_LaunchBanner::_engineRPM>("_engineRPM"),
        engine::Required<&UI_LaunchBanner::_playerCar>("_playerCar"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_LaunchBanner::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_LaunchBanner::_onLaunchCountdownCompleted, &UI_LaunchBanner::OnLaunch>(),
    };
    return subscriptions;
}

// --- Shift label ------------------------------------------------------------------------------

void UI_ShiftFeedback::Update() {
    // A changed count means at least one upshift since the last look. With seen_ at 2 and the
    // count at 3 the label shows once; if two upshifts fell between frames, only the last is
    // judged.
    if (!engineController || engineController->UpshiftCount() == seen_) return;
    // Stored before the checks below, so an upshift that has no gear to judge is dropped instead
    // of being retried every frame.
    seen_ = engineController->UpshiftCount();
    const car::EngineController::Upshift& shift = engineController->LastUpshift();
    if (!shift.from || !callout) return;
    // Uses the gear, revs and limiter state recorded with the upshift, because the engaged gear
    // and the live revs may have moved on by now.
    const car::ShiftJudgement judged = car::JudgeShift(*shift.from, shift.rpm, shift.onLimiter);
    callout->Show(car::ShiftLabelText(judged), ShiftColor(judged), kShowSeconds);
}

// --- Shift light ------------------------------------------------------------------------------

void UI_ShiftLight::Awake() {
    drivetrain = _playerCar->drivetrain;
}

UI_ShiftLight::State UI_ShiftLight::Judge() const {
    if (!engineController) return State::Dark;
    // Tested ahead of the gear checks, so the limiter shows even where those would give Dark, as
    // in the top gear.
    if (engineController->IsOnRevLimiter()) return State::Limiter;
    const car::Gear* gear = _currentGear->gear;
    if (!gear || !engineController->IsEngineRunning() || !drivetrain->IsNextGearAvailable(*gear))
        return State::Dark;
    // The engine's own revs, which a tap records; while a gear pulls they are the needle's.
    const float rpm = engineController->GetRPM();
    // The limiter argument is false because that case has already returned above.
    switch (car::JudgeShift(*gear, rpm, false)) {
        case car::ShiftJudgement::Perfect:
            return State::Green;
        case car::ShiftJudgement::Late:
            return State::Late;
        case car::ShiftJudgement::Early:
            break;
    }
    // With a green window starting at 6000 the lamp turns on at 5000: an early 4999 is Dark, 5000
    // is Near.
    const float yellowFrom = gear->gearPerfectChangeRange.x - UI_Dials::kYellowRangeRPM;
    return rpm >= yellowFrom ? State::Near : State::Dark;
}

void UI_ShiftLight::LateUpdate() {
    const State next = Judge();
    // Needs the previous state, so it must run before state_ is overwritten. The phase restarts at
    // 0 on entering the limiter, so a flash begins lit. At 60 frames a second each step is 8/60,
    // about 0.133, which gives four lit frames (0 to 0.4) and then four dark ones (0.533 to
    // 0.933).
    if (next == State::Limiter && state_ == State::Limiter)
        flash_ = std::fmod(flash_ + GetTime().DeltaTime() * kFlashRate, 1.0f);
    else
        flash_ = 0.0f;
    state_ = next;
    // Called every frame with true or false, so the dial also gets its normal look back when the
    // engine leaves the limiter.
    if (tachometer) tachometer->ShowLimiter(state_ == State::Limiter);
    engine::Color color = kDark;
    switch (state_) {
        case State::Dark:
            break;
        case State::Near:
            color = kJudgedEarly;
            break;
        case State::Green:
            color = kJudgedGood;
            break;
        case State::Late:
            color = UI_Tachometer::kLimiterColor;
            break;
        case State::Limiter:
            // In the second half of the phase the colour stays kDark, which also puts the glow
            // out.
            if (flash_ < 0.5f) color = UI_Tachometer::kLimiterColor;
            break;
    }
    if (lamp) lamp->color = color;
    if (glow) {
        glow->color = color;
        // Replaces the alpha copied with the colour. The comparison is exact because an unlit lamp
        // still holds kDark unchanged.
        glow->color.a = color == kDark ? 0.0f : kGlowAlpha;
    }
}

std::span<const engine::AssetField> UI_ShiftLight::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_ShiftLight::_currentGear>("_currentGear"),
        engine::Required<&UI_ShiftLight::_playerCar>("_playerCar"),
    };
    return fields;
}

// --- Finish banner ----------------------------------------------------------------------------

void UI_FinishBanner::OnPlayerFinished() {
    // Raised before the player's own result is entered: any entry is the opponent's, through
    // first. In a dead heat the player's entry goes in first and the player wins.
    const bool won = _raceResults->results.empty();
    if (callout) callout->Show(won ? "YOU WIN" : "YOU LOSE", won ? kJudgedGood : kJudgedBad, -1.0f);
}

void UI_FinishBanner::Update() {
    // Polled, as the panel's fade is visible here only through its alpha. Without a results group
    // the banner stays up.
    if (callout && callout->IsShown() && results && results->alpha > 0.0f) callout->Hide();
}

std::span<const engine::AssetField> UI_FinishBanner::AssetFields() const {
    // The callout and results pointers are left out because the code tests them before use.
    static const engine::AssetField fields[] = {
        engine::Required<&UI_FinishBanner::_onPlayerFinishedRace>("_onPlayerFinishedRace"),
        engine::Required<&UI_FinishBanner::_raceResults>("_raceResults"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_FinishBanner::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_FinishBanner::_onPlayerFinishedRace, &UI_FinishBanner::OnPlayerFinished>(),
    };
    return subscriptions;
}

}  // namespace hud
