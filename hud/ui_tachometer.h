#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace hud {

/// The rev counter: a needle turned by the revs and three half-disc arcs marking the revs to aim
/// for (yellow just before the perfect window, green the window, red from it to a little past
/// the limiter). The needle turns in canvas (world) terms from startAngle; the arcs in their
/// parent's terms with a fixed offset, their parent being authored to line both up. On the
/// limiter the green arc and the needle turn red: every tap there is late, wherever the bounce
/// takes the needle.
class UI_Tachometer : public engine::Component {
public:
    /// Degrees the arcs' local rotation is offset by, fixed by how the arc sprites are drawn.
    static constexpr float kArcRotationOffset = -12.0f;
    /// How far the red arc reaches past the limiter, so that the limiter's place shows also when
    /// the green ends on it.
    static constexpr float kRedPastLimiterRPM = 500.0f;
    /// The green arc's and the needle's colour on the limiter.
    static constexpr engine::Color kLimiterColor{1.0f, 0.1f, 0.08f, 1.0f};

    engine::RectTransform* greenRange = nullptr;
    engine::RectTransform* yellowRange = nullptr;
    engine::RectTransform* redRange = nullptr;
    engine::RectTransform* tip = nullptr;
    /// Needle angle at 0 rpm, in degrees.
    float startAngle = 0.0f;
    /// Needle angle at the last thousand mark; below startAngle for a dial that turns clockwise.
    float endAngle = 0.0f;

    /// Scales the dial to a maximum of maxRPM (at least 1000): the last whole thousand
    /// at or below it sits at endAngle.
    void SetUpTachometer(int maxRPM);
    /// Shows only the green arc, over the perfect-start window min..max.
    void SetUpPerfectRangeForStart(float min, float max);
    /// Shows yellow from yellowRangeMin to greenRangeMin, green to greenRangeMax, red to the end.
    void SetUpPerfectRangeForGear(float yellowRangeMin, float greenRangeMin, float greenRangeMax);
    /// Turns the needle to the revs, unclamped.
    void SetRPM(float RPM);
    /// The needle's canvas angle at these revs.
    float NeedleAngle(float rpm) const { return startAngle + AngleOf(rpm); }
    /// On, the green arc and the needle take kLimiterColor; off, their own colours come back.
    void ShowLimiter(bool on);
    bool ShowsLimiter() const { return showsLimiter_; }

    float AngleRange() const { return angleRange; }
    /// Negative when the dial turns clockwise.
    float AngleRangePerThousandRPM() const { return angleRangePerThousandRPM; }
    int ThousandsMarksCount() const { return thousandsMarksCount; }
    float TachometerMaxRPM() const { return tachometerMaxRPM; }

protected:
    void OnEnable() override;

private:
    void SetUpRedRange(float greenRangeEndRPM);
    // The angle of revs from 0 rpm.
    float AngleOf(float rpm) const;
    // The fill amount of a half-disc arc spanning these revs.
    float FillOf(float rpmSpan) const;
    static void PlaceArc(engine::RectTransform& arc, engine::Image& image, float angle, float fill);

    engine::Image* greenRangeImage = nullptr;
    engine::Image* yellowRangeImage = nullptr;
    engine::Image* redRangeImage = nullptr;
    float angleRange = 0.0f;
    float angleRangePerThousandRPM = 0.0f;
    int thousandsMarksCount = 0;
    float tachometerMaxRPM = 0.0f;
    bool showsLimiter_ = false;
    // The colours the limiter covers, kept while it shows.
    engine::Color greenColor_;
    engine::Color needleColor_;
};

}  // namespace hud
