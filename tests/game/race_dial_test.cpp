// The race screen's rev counter in the real gameplay scene, headless: what its UI model shows a
// player, read as a person reads it, against what the game then says of the player's taps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "car/drive_judgement.h"
#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/float_variable.h"
#include "game/game_assets.h"
#include "game/sim/driver_profile.h"
#include "hud/ui_callout.h"
#include "hud/ui_drive_feedback.h"
#include "hud/ui_tachometer.h"
#include "tools/sim/race_run.h"
#include "tools/sim/temporary_folder.h"

namespace game {
namespace {

using car::ShiftJudgement;
using Light = hud::UI_ShiftLight::State;

float Normalized(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Colours as a person names them.
enum class Hue { Green, Yellow, Red, Other };

Hue HueOf(engine::Color c) {
    if (c.r > 0.7f && c.g < 0.4f && c.b < 0.4f) return Hue::Red;
    if (c.r > 0.7f && c.g > 0.6f && c.b < 0.4f) return Hue::Yellow;
    if (c.g > 0.6f && c.r < 0.5f && c.b < 0.5f) return Hue::Green;
    return Hue::Other;
}

const char* Named(Hue hue) {
    switch (hue) {
        case Hue::Green:
            return "green";
        case Hue::Yellow:
            return "yellow";
        case Hue::Red:
            return "red";
        case Hue::Other:
            break;
    }
    return "other";
}

const char* Named(ShiftJudgement j) {
    return car::ShiftLabelText(j);
}

engine::Image& ImageIn(const engine::Scene& scene, const char* name) {
    return *scene.Find(name)->GetComponent<engine::Image>();
}

// Whether a filled arc covers the needle's angle (both in the needle's terms: 0 up, turning
// counter-clockwise).
bool Covers(const engine::Image& arc, float needle) {
    const engine::Image::RadialFill fill = arc.Fill();
    const float turned = arc.Object().GetComponent<engine::RectTransform>()->Rotation();
    const float start = fill.startDegrees + turned - 90.0f;
    const float turn = fill.sweepDegrees < 0.0f ? -1.0f : 1.0f;
    return Normalized(turn * (needle - start)) <= std::fabs(fill.sweepDegrees) + 1e-3f;
}

// What the dial shows, and so what it promises a tap now: a red needle is the limiter, late;
// otherwise the colour of the arc under the needle, green perfect, red late, yellow or none early.
struct DialReading {
    Hue needle = Hue::Other;
    std::string arc;  // the arc under the needle, if any
    Hue arcHue = Hue::Other;
    Light light = Light::Dark;
    Hue lamp = Hue::Other;

    ShiftJudgement Promise() const {
        if (needle == Hue::Red) return ShiftJudgement::Late;
        if (arc.empty() || arcHue == Hue::Yellow) return ShiftJudgement::Early;
        return arcHue == Hue::Green ? ShiftJudgement::Perfect : ShiftJudgement::Late;
    }
};

std::ostream& operator<<(std::ostream& os, const DialReading& r) {
    return os << "needle " << Named(r.needle) << ", over "
              << (r.arc.empty() ? std::string("no arc") : r.arc + " (" + Named(r.arcHue) + ")")
              << ", lamp " << Named(r.lamp);
}

DialReading ReadDial(const engine::Scene& scene) {
    DialReading reading;
    const engine::Image& needle = ImageIn(scene, "Needle");
    reading.needle = HueOf(needle.color);
    const float angle = needle.Object().GetComponent<engine::RectTransform>()->Rotation();
    // In drawing order: where two meet, the later is the one seen.
    for (const char* name : {"YellowRange", "GreenRange", "RedRange"}) {
        const engine::Image& arc = ImageIn(scene, name);
        if (!arc.Object().ActiveInHierarchy() || !Covers(arc, angle)) continue;
        reading.arc = name;
        reading.arcHue = HueOf(arc.color);
    }
    const engine::Image& lamp = ImageIn(scene, "ShiftLight");
    reading.light = lamp.Object().GetComponent<hud::UI_ShiftLight>()->Current();
    reading.lamp = HueOf(lamp.color);
    return reading;
}

// The engine between two frames, as the next tap finds it.
struct Moment {
    int gear = 0;
    float rpm = 0.0f;     // the revs the needle shows
    float before = 0.0f;  // the frame before's
    bool pulling = false;
    int framesOnLimiter = 0;
    bool limiterNext = false;  // the next frame's pull reaches the limiter
    engine::Vector2 green;
};

struct TapCase {
    std::string name;
    int gear;  // earlier gears are left in their green
    std::function<bool(const Moment&)> when;
    ShiftJudgement judged;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

// One tap judged: the dial just before it, and what the game said after its frame.
struct JudgedTap {
    int gear;
    float rpm;
    DialReading dial;
    std::string label;
    ShiftJudgement recorded;
};

constexpr engine::Vector2 kGreen{7400.0f, 8000.0f};

class RaceDialTest : public ::testing::TestWithParam<TapCase> {
protected:
    RaceDialTest() {
        LoadGameAssets(db, REDLINE_TEST_ASSETS);
        // The green the player found the fault with, up to the limiter in every gear.
        for (car::Gear& gear : Drivetrain().gears) gear.gearPerfectChangeRange = kGreen;
    }

    car::DrivetrainSettings& Drivetrain() { return db.Get<car::DrivetrainSettings>("player"); }

    // Races, tapping between frames as a finger does: in each gear below the case's once the
    // needle is in the middle of the green, in the case's gear at its moment.
    std::vector<JudgedTap> Race() {
        const TapCase& c = GetParam();
        RaceRunSetup setup;
        setup.seed = 3;
        setup.dataDir = folder.Path();
        setup.maxTime = 25.0;
        // Launches and leaves the upshift button to the test.
        setup.profile = RuleProfile("launch only", 5750.0f, std::nullopt);
        const auto& speed = db.Get<framework::FloatVariable>("_carSpeed");
        const auto& rpm = db.Get<framework::FloatVariable>("_engineRPM");
        std::vector<JudgedTap> taps;
        Moment now;
        bool tapped = false, done = false;
        RunRace(db, setup, [&](engine::App& app, double) {
            if (done) return;
            const engine::Scene& scene = *app.ActiveScene();
            const auto* engine = scene.Find("PlayerCar")->GetComponent<car::EngineController>();
            if (tapped) {
                tapped = false;
                const auto* label = scene.Find("ShiftLabel")->GetComponent<hud::UI_Callout>();
                const car::EngineController::Upshift& shift = engine->LastUpshift();
                EXPECT_EQ(engine->UpshiftCount(), static_cast<int>(taps.size()))
                    << "a tap went unheard";
                taps.back().label = label->text->GetText();
                taps.back().recorded = car::JudgeShift(*shift.from, shift.rpm, shift.onLimiter);
                Finger(app, false);
                done = taps.back().gear == c.gear;
                return;
            }
            const car::Gear* gear = db.Get<car::GearSO>("_currentGear").gear;
            now.before = now.rpm;
            now.rpm = rpm.Value();
            now.pulling = gear && engine->IsIncreasingSpeed();
            now.framesOnLimiter = engine->IsOnRevLimiter() ? now.framesOnLimiter + 1 : 0;
            if (!gear) return;
            now.gear = gear->gearId;
            now.green = gear->gearPerfectChangeRange;
            now.limiterNext =
                now.pulling &&
                Drivetrain().GearRPM(
                    *gear, speed.Value() + gear->acceleration * app.GetTime().DeltaTime()) >=
                    static_cast<float>(Drivetrain().MaxEngineRPM());
            const bool tapNow = now.gear < c.gear
                                    ? now.pulling && now.rpm >= (now.green.x + now.green.y) * 0.5f
                                : now.gear == c.gear ? c.when(now)
                                                     : false;
            if (!tapNow) return;
            taps.push_back({now.gear, now.rpm, ReadDial(scene), {}, ShiftJudgement::Early});
            Finger(app, true);
            tapped = true;
        });
        return taps;
    }

    // The upshift button pressed, or let go, between two frames.
    static void Finger(engine::App& app, bool down) {
        app.Service<engine::UiSystem>().UpdateLayouts();
        const engine::Vector2 at = app.ActiveScene()
                                       ->Find("UpshiftButton")
                                       ->GetComponent<engine::RectTransform>()
                                       ->ScreenCenter();
        auto& events = app.Service<engine::EventSystem>();
        if (down)
            events.PointerDown(at.x, at.y);
        else
            events.PointerUp(at.x, at.y);
    }

    engine::LogCapture quiet;
    engine::AssetDatabase db;
    TemporaryFolder folder{"redline-race-dial-test"};
};

TEST_P(RaceDialTest, EveryTapIsJudgedAsTheDialShowedItTheFrameBefore) {
    const std::vector<JudgedTap> taps = Race();
    ASSERT_FALSE(taps.empty()) << "the moment never came";
    ASSERT_EQ(taps.back().gear, GetParam().gear) << "the moment never came";
    EXPECT_EQ(taps.back().recorded, GetParam().judged) << "at " << taps.back().rpm << " rpm";
    for (const JudgedTap& tap : taps) {
        SCOPED_TRACE(::testing::Message()
                     << "gear " << tap.gear << " at " << tap.rpm << " rpm, " << tap.dial);
        EXPECT_EQ(tap.label, Named(tap.recorded));
        EXPECT_EQ(Named(tap.dial.Promise()), tap.label) << "the dial said otherwise";
        // The light says the same; on the limiter it flashes, and is dark half the time.
        const ShiftJudgement lamp = tap.dial.lamp == Hue::Green ? ShiftJudgement::Perfect
                                    : tap.dial.lamp == Hue::Red ? ShiftJudgement::Late
                                                                : ShiftJudgement::Early;
        if (tap.dial.light != Light::Limiter) {
            EXPECT_EQ(Named(lamp), tap.label) << "the light";
        }
        EXPECT_EQ(tap.dial.light == Light::Limiter, tap.dial.needle == Hue::Red);
        if (tap.dial.needle == Hue::Red && tap.dial.arc == "GreenRange") {
            EXPECT_EQ(Named(tap.dial.arcHue), Named(Hue::Red)) << "the top arc stayed green";
        }
    }
}

// Between the frames, before the limiter and during its bounce.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceDialTest,
    ::testing::Values(
        TapCase{"over_the_yellow", 1,
                [](const Moment& m) { return m.pulling && m.rpm >= m.green.x - 500.0f; },
                ShiftJudgement::Early},
        TapCase{"into_the_green", 1,
                [](const Moment& m) { return m.pulling && m.rpm >= m.green.x; },
                ShiftJudgement::Perfect},
        TapCase{"last_frame_before_the_limiter", 1, [](const Moment& m) { return m.limiterNext; },
                ShiftJudgement::Perfect},
        TapCase{"first_frame_on_the_limiter", 1,
                [](const Moment& m) { return m.framesOnLimiter == 1; }, ShiftJudgement::Late},
        // The fault a player found: the bounce takes the needle back over the green.
        TapCase{"bounce_dipping_over_the_green", 1,
                [](const Moment& m) {
                    return m.framesOnLimiter > 2 && m.rpm < m.before && m.rpm < m.green.y - 150.0f;
                },
                ShiftJudgement::Late},
        TapCase{"bounce_climbing_back", 1,
                [](const Moment& m) { return m.framesOnLimiter > 2 && m.rpm > m.before; },
                ShiftJudgement::Late},
        TapCase{"second_gear_last_frame_before_the_limiter", 2,
                [](const Moment& m) { return m.limiterNext; }, ShiftJudgement::Perfect},
        TapCase{"second_gear_bounce", 2, [](const Moment& m) { return m.framesOnLimiter > 20; },
                ShiftJudgement::Late}),
    [](const auto& info) { return info.param.name; });

// --- The scale ------------------------------------------------------------------------------

class DialScaleTest : public ::testing::TestWithParam<int> {};

// The needle's angle at a point of the dial, from the dial's centre, on screen (y down).
float AngleOnScreen(engine::Vector2 centre, engine::Vector2 p) {
    return std::atan2(centre.x - p.x, centre.y - p.y) * (180.0f / 3.14159265f);
}

TEST_P(DialScaleTest, ATickAtEveryThousandAndTheThousandsNumberedWhereTheNeedlePoints) {
    const int max = GetParam();
    engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, REDLINE_TEST_ASSETS);
    db.Get<car::DrivetrainSettings>("player").maxEngineRPM = max;
    TemporaryFolder folder{"redline-dial-scale-test"};
    RaceRunSetup setup;
    setup.dataDir = folder.Path();
    setup.maxTime = 0.01;  // the first frame
    bool seen = false;
    RunRace(db, setup, [&](engine::App& app, double) {
        if (seen) return;
        seen = true;
        app.Service<engine::UiSystem>().UpdateLayouts();
        const engine::Scene& scene = *app.ActiveScene();
        auto* tach = scene.Find("Tachometer")->GetComponent<hud::UI_Tachometer>();
        const engine::Vector2 centre =
            tach->Object().GetComponent<engine::RectTransform>()->ScreenCenter();
        const engine::SceneObject* marks = scene.Find("Marks");
        ASSERT_NE(marks, nullptr);
        std::vector<std::string> ticks, numbers;
        for (const engine::SceneObject* child : marks->Children()) {
            const std::string& name = child->Name();
            if (name.starts_with("Tick")) ticks.push_back(name);
            if (const auto* text = child->GetComponent<engine::Text>())
                numbers.push_back(std::string(text->GetText()));
        }
        std::vector<std::string> expectedTicks, expectedNumbers;
        for (int k = 0; k <= max / 1000; ++k) {
            expectedTicks.push_back("Tick" + std::to_string(k));
            if (k > 0) expectedNumbers.push_back(std::to_string(k));
        }
        EXPECT_EQ(ticks, expectedTicks);
        EXPECT_EQ(numbers, expectedNumbers);
        // Each where the needle points at its thousand.
        const auto* tip = scene.Find("Needle")->GetComponent<engine::RectTransform>();
        for (int k = 0; k <= max / 1000; ++k) {
            SCOPED_TRACE(k);
            tach->SetRPM(static_cast<float>(k) * 1000.0f);
            app.Service<engine::UiSystem>().UpdateLayouts();
            const float needle = Normalized(tip->Rotation());
            std::vector<const engine::SceneObject*> at = {
                marks->FindChild("Tick" + std::to_string(k))};
            if (k > 0) at.push_back(marks->FindChild("Number" + std::to_string(k)));
            for (const engine::SceneObject* mark : at) {
                ASSERT_NE(mark, nullptr);
                const engine::Vector2 p =
                    mark->GetComponent<engine::RectTransform>()->ScreenCenter();
                const float off = Normalized(AngleOnScreen(centre, p) - needle + 180.0f) - 180.0f;
                EXPECT_NEAR(off, 0.0f, 0.5f) << mark->Name();
            }
        }
        // The scale under the zones runs on to where the red ends, past the limiter.
        const engine::Image& scale = ImageIn(scene, "Scale");
        tach->SetRPM(static_cast<float>(max) + hud::UI_Tachometer::kRedPastLimiterRPM);
        const float end = tip->Rotation();
        const float back = tach->AngleRangePerThousandRPM() < 0.0f ? 0.2f : -0.2f;
        EXPECT_TRUE(Covers(scale, end + back));
        EXPECT_FALSE(Covers(scale, end - back));
    });
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Table, DialScaleTest, ::testing::Values(6000, 8000, 9500),
                         [](const auto& info) { return std::to_string(info.param) + "rpm"; });

}  // namespace
}  // namespace game
