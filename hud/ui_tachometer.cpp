/*
 * Maps revs to angles for a needle and three arcs. SetUpTachometer must run first: it derives the
 * degrees per thousand revs that each later placement uses and that FillOf divides by. After that
 * a start or gear range lays out the arcs, SetRPM turns the needle, and ShowLimiter swaps colours
 * without touching the layout.
 */
#include "hud/ui_tachometer.h"

#include <cmath>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hud {

void UI_Tachometer::OnEnable() {
    greenRangeImage = greenRange->Object().GetComponent<engine::Image>();
    yellowRangeImage = yellowRange->Object().GetComponent<engine::Image>();
    redRangeImage = redRange->Object().GetComponent<engine::Image>();
}

void UI_Tachometer::SetUpTachometer(int maxRPM) {
    tachometerMaxRPM = static_cast<float>(maxRPM);
    // One mark more than the whole thousands, as 0 has its own: 7500 gives 8 marks and 7 steps.
    // From 0 to -210 degrees each step is -30, and 7500 rpm lies at -225, past endAngle. Below
    // 1000 there would be no step to divide by.
    thousandsMarksCount = maxRPM / 1000 + 1;
    angleRange = endAngle - startAngle;
    angleRangePerThousandRPM = angleRange / static_cast<float>(thousandsMarksCount - 1);
}

void UI_Tachometer::SetUpPerfectRangeForStart(float min, float max) {
    redRange->Object().SetActive(false);
    yellowRange->Object().SetActive(false);
    // Again here: the panel may set the dial up before this component has been enabled.
    greenRangeImage = greenRange->Object().GetComponent<engine::Image>();
    greenRange->SetLocalRotation(AngleOf(min) + kArcRotationOffset);
    // FillOf measures in half discs, so an amount of 1 has to mean 180 degrees.
    greenRangeImage->type = engine::Image::Type::Filled;
    greenRangeImage->fillMethod = engine::Image::FillMethod::Radial180;
    greenRangeImage->SetFillAmount(FillOf(max - min));
}

void UI_Tachometer::SetUpPerfectRangeForGear(float yellowRangeMin, float greenRangeMin,
                                             float greenRangeMax) {
    redRange->Object().SetActive(true);
    SetUpRedRange(greenRangeMax);
    yellowRange->Object().SetActive(true);
    // Uses the images found in OnEnable, so unlike the start range this needs the component
    // enabled first.
    PlaceArc(*yellowRange, *yellowRangeImage, AngleOf(yellowRangeMin),
             FillOf(greenRangeMin - yellowRangeMin));
    PlaceArc(*greenRange, *greenRangeImage, AngleOf(greenRangeMin),
             FillOf(greenRangeMax - greenRangeMin));
}

void UI_Tachometer::SetUpRedRange(float greenRangeEndRPM) {
    // With a maximum of 8000 and green ending at 7200 the span is 1300 revs; at 30 degrees per
    // thousand that is 39 degrees, a fill of about 0.22.
    PlaceArc(*redRange, *redRangeImage, AngleOf(greenRangeEndRPM),
             FillOf(tachometerMaxRPM + kRedPastLimiterRPM - greenRangeEndRPM));
}

void UI_Tachometer::SetRPM(float RPM) {
    tip->SetRotation(NeedleAngle(RPM));
}

void UI_Tachometer::ShowLimiter(bool on) {
    // A repeated "on" would save the limiter colour as the parts' own, and the real colours would
    // be lost.
    if (on == showsLimiter_) return;
    showsLimiter_ = on;
    // Looked up here: the limiter comes and goes a few times a race, and a needle may be bare.
    engine::Image* green = greenRange->Object().GetComponent<engine::Image>();
    engine::Image* needle = tip->Object().GetComponent<engine::Image>();
    if (on) {
        if (green) greenColor_ = std::exchange(green->color, kLimiterColor);
        if (needle) needleColor_ = std::exchange(needle->color, kLimiterColor);
    } else {
        if (green) green->color = greenColor_;
        if (needle) needle->color = needleColor_;
    }
}

float UI_Tachometer::AngleOf(float rpm) const {
    return rpm / 1000.0f * angleRangePerThousandRPM;
}

float UI_Tachometer::FillOf(float rpmSpan) const {
    // A half disc is 180 degrees; fabs keeps the fill positive on a clockwise dial.
    return rpmSpan / (std::fabs(180.0f / angleRangePerThousandRPM) * 1000.0f);
}

void UI_Tachometer::PlaceArc(engine::RectTransform& arc, engine::Image& image, float angle,
                             float fill) {
    arc.SetLocalRotation(angle + kArcRotationOffset);
    image.SetFillAmount(fill);
}

}  // namespace hud
