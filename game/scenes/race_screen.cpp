#include "game/scenes/race_screen.h"

#include <cmath>
#include <string>

#include "car/drivetrain_settings.h"
#include "car/engine_controller.h"
#include "car/player_car.h"
#include "engine/ui/canvas_group.h"
#include "game/scenes/palette.h"
#include "game/scenes/results_screen.h"
#include "game/scenes/scene_names.h"
#include "game/scenes/ui_build.h"
#include "hud/ui_callout.h"
#include "hud/ui_dials.h"
#include "hud/ui_drive_feedback.h"
#include "hud/ui_gear_indicator.h"
#include "hud/ui_launch_countdown.h"
#include "hud/ui_race_progress.h"
#include "hud/ui_race_progress_line.h"
#include "hud/ui_race_progress_timer.h"
#include "hud/ui_tachometer.h"
#include "hud/ui_throttle_button.h"
#include "hud/ui_upshift_button.h"
#include "menus/ui_shift_hint.h"
#include "menus/ui_start_menu.h"

namespace game {
namespace {

using engine::Color;
using engine::TextAnchor;
using ui::Place;
using namespace palette;

// The needle points up at rotation 0; 0 rpm sits at the lower left and the last mark at the
// lower right, so the dial turns clockwise.
constexpr float kDialStartAngle = 120.0f;
constexpr float kDialEndAngle = -120.0f;
// Small and low enough that the player's car stands clear above it, between the drive buttons'
// tops and the car's wheels.
constexpr float kDialRadius = 220.0f;
constexpr float kDialHeight = 0.315f;
// The zones are a band from the dial's edge in to this radius, thick enough to read on a small
// phone; the ticks stand on its inner edge and the numbers inside it.
constexpr float kBandInner = 150.0f;
constexpr float kNumberRadius = 118.0f;
constexpr engine::Vector2 kThousandTick{9.0f, 36.0f};
constexpr engine::Vector2 kHalfTick{6.0f, 18.0f};

hud::UI_Callout& Callout(engine::SceneObject& canvas, const char* name, float height,
                         engine::Vector2 size, float fontSize) {
    engine::SceneObject& object =
        ui::MakeElement(canvas, name, Place::At({0.5f, height}, {}, size));
    auto& callout = object.AddComponent<hud::UI_Callout>();
    callout.group = &object.AddComponent<engine::CanvasGroup>();
    callout.group->blocksRaycasts = false;
    // A dark plate keeps the words readable over a bright sky or a white line.
    engine::Image& plate = ui::MakeImage(object, "Plate", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.45f});
    plate.sprite = "rounded";
    plate.raycastTarget = false;
    // Built with words, so that the first ones shown during the race need no room of their own.
    callout.text = &ui::MakeText(object, "Text", Place::Fill(), "-", fontSize,
                                 TextAnchor::MiddleCenter, kWhite);
    callout.text->raycastTarget = false;
    return callout;
}

// Over the road just above the dial, where the eye watches the revs: clear of the race timer above
// the cars and of the launch banner, which comes up while the count's zero still stands.
void BuildCountdown(engine::SceneObject& canvas) {
    engine::SceneObject& panel =
        ui::MakeElement(canvas, "LaunchCountdown", Place::At({0.5f, 0.5f}, {}, {900.0f, 320.0f}));
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // shown when the countdown starts
    group.blocksRaycasts = false;
    engine::Text& text = ui::MakeText(panel, "CountdownText", Place::Fill(), "", 220.0f,
                                      TextAnchor::MiddleCenter, kWhite);
    auto& countdown = panel.AddComponent<hud::UI_LaunchCountdown>();
    countdown.countdownText = &text;
    countdown.canvasGroup = &group;
}

// A big round-cornered plate that reports press and release, with a label.
template <class ButtonComponent>
ButtonComponent& DriveButton(engine::SceneObject& parent, const char* name, const char* label,
                             engine::Vector2 anchor, Color color) {
    engine::Image& plate =
        ui::MakeImage(parent, name, Place::At(anchor, {}, {440.0f, 300.0f}), color);
    ui::MakeText(plate.Object(), "Label", Place::Fill(), label, 72.0f, TextAnchor::MiddleCenter,
                 kWhite);
    return plate.Object().AddComponent<ButtonComponent>();
}

struct DriveButtons {
    engine::SceneObject* throttle;
    engine::SceneObject* upshift;
};

DriveButtons BuildDriveButtons(engine::SceneObject& panel, const engine::AssetDatabase& db) {
    auto& throttle = DriveButton<hud::UI_ThrottleButton>(panel, "ThrottleButton", "THROTTLE",
                                                         {0.27f, 0.145f}, kGo);
    throttle.OnButtonPressed.AddListener(
        [e = &db.Get<framework::GameEvent>("_onThrottleButtonPressed")] { e->Raise(); });
    throttle.OnButtonReleased.AddListener(
        [e = &db.Get<framework::GameEvent>("_onThrottleButtonReleased")] { e->Raise(); });
    auto& upshift = DriveButton<hud::UI_UpshiftButton>(panel, "UpshiftButton", "SHIFT",
                                                       {0.73f, 0.145f}, kUpshift);
    upshift.OnButtonPressed.AddListener(
        [e = &db.Get<framework::GameEvent>("_onUpshift")] { e->Raise(); });
    upshift.Object().SetActive(false);  // takes the throttle's place at the launch
    return {&throttle.Object(), &upshift.Object()};
}

// A half disc standing on the dial's centre, filled along the dial's edge; the dial's inner disc,
// drawn over it, leaves its band.
engine::RectTransform& Arc(engine::SceneObject& arcs, const char* name, Color color) {
    engine::Image& arc = ui::MakeImage(
        arcs, name,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {2.0f * kDialRadius, kDialRadius}}, color);
    arc.type = engine::Image::Type::Filled;
    arc.fillMethod = engine::Image::FillMethod::Radial180;
    arc.fillOrigin = 0;
    arc.fillClockwise = true;
    arc.sprite = "circle";
    arc.raycastTarget = false;
    return *arc.Object().GetComponent<engine::RectTransform>();
}

// Where the needle points at these revs, this far from the dial's centre.
engine::Vector2 OnDial(const hud::UI_Tachometer& tach, float rpm, float radius) {
    const float radians = tach.NeedleAngle(rpm) * (3.14159265f / 180.0f);
    return {-std::sin(radians) * radius, std::cos(radians) * radius};
}

void Tick(engine::SceneObject& marks, const std::string& name, const hud::UI_Tachometer& tach,
          float rpm, engine::Vector2 size) {
    engine::Image& tick = ui::MakeImage(
        marks, name, Place::At({0.5f, 0.5f}, OnDial(tach, rpm, kBandInner + size.y * 0.5f), size),
        kDialMarks);
    tick.raycastTarget = false;
    tick.Object().GetComponent<engine::RectTransform>()->SetRotation(tach.NeedleAngle(rpm));
}

// The scale under the zones, from 0 rpm to the red's end, and over them a tick at every thousand
// (0 included) and half thousand, with the thousands' numbers upright.
void BuildScale(engine::SceneObject& dial, const hud::UI_Tachometer& tach) {
    const float top = tach.TachometerMaxRPM() + hud::UI_Tachometer::kRedPastLimiterRPM;
    engine::Image& scale = ui::MakeImage(
        dial, "Scale", Place::At({0.5f, 0.5f}, {}, {2.0f * kDialRadius, 2.0f * kDialRadius}),
        kDialScale);
    scale.sprite = "circle";
    scale.type = engine::Image::Type::Filled;
    scale.fillMethod = engine::Image::FillMethod::Radial360;
    scale.fillOrigin = 2;  // the needle's zero, once turned to startAngle
    scale.fillClockwise = tach.AngleRangePerThousandRPM() < 0.0f;
    scale.SetFillAmount(std::fabs(tach.NeedleAngle(top) - tach.startAngle) / 360.0f);
    scale.raycastTarget = false;
    scale.Object().GetComponent<engine::RectTransform>()->SetRotation(tach.startAngle);
}

void BuildMarks(engine::SceneObject& dial, const hud::UI_Tachometer& tach) {
    engine::SceneObject& marks =
        ui::MakeElement(dial, "Marks", Place::At({0.5f, 0.5f}, {}, {0.0f, 0.0f}));
    const int count = tach.ThousandsMarksCount();
    for (int k = 0; k < count; ++k) {
        const float rpm = static_cast<float>(k) * 1000.0f;
        Tick(marks, "Tick" + std::to_string(k), tach, rpm, kThousandTick);
        if (k + 1 < count)
            Tick(marks, "HalfTick" + std::to_string(k), tach, rpm + 500.0f, kHalfTick);
        if (k == 0) continue;  // the needle's rest needs no number
        ui::MakeText(marks, "Number" + std::to_string(k),
                     Place::At({0.5f, 0.5f}, OnDial(tach, rpm, kNumberRadius), {70.0f, 56.0f}),
                     std::to_string(k), 46.0f, TextAnchor::MiddleCenter, kDialMarks)
            .raycastTarget = false;
    }
}

// A wide lamp over the top of the dial, with a glow behind it, where the eye already is.
hud::UI_ShiftLight& BuildShiftLight(engine::SceneObject& dial) {
    const engine::Vector2 at{0.0f, kDialRadius + 28.0f};
    engine::Image& glow =
        ui::MakeImage(dial, "ShiftLightGlow", Place::At({0.5f, 0.5f}, at, {270.0f, 92.0f}),
                      {0.0f, 0.0f, 0.0f, 0.0f});
    glow.sprite = "rounded";
    glow.raycastTarget = false;
    engine::Image& lamp =
        ui::MakeImage(dial, "ShiftLight", Place::At({0.5f, 0.5f}, at, {230.0f, 56.0f}),
                      hud::UI_ShiftLight::kDark);
    lamp.sprite = "rounded";
    lamp.raycastTarget = false;
    auto& light = lamp.Object().AddComponent<hud::UI_ShiftLight>();
    light.lamp = &lamp;
    light.glow = &glow;
    return light;
}

hud::UI_Tachometer& BuildTachometer(engine::SceneObject& panel, hud::UI_Dials& dials,
                                    const car::EngineController* engine,
                                    const car::DrivetrainSettings* drivetrain) {
    engine::SceneObject& dial = ui::MakeElement(
        panel, "Tachometer",
        Place::At({0.5f, kDialHeight}, {}, {2.0f * kDialRadius, 2.0f * kDialRadius}));
    engine::Image& face = ui::MakeImage(
        dial, "DialFace",
        Place::At({0.5f, 0.5f}, {}, {2.0f * kDialRadius + 30.0f, 2.0f * kDialRadius + 30.0f}),
        kDialFace);
    face.sprite = "circle";
    face.raycastTarget = false;
    auto& tach = dial.AddComponent<hud::UI_Tachometer>();
    tach.startAngle = kDialStartAngle;
    tach.endAngle = kDialEndAngle;
    // The panel scales it again when enabled, to the same maximum; the marks need it now.
    if (drivetrain) {
        tach.SetUpTachometer(drivetrain->MaxEngineRPM());
        BuildScale(dial, tach);
    }
    // An arc's clockwise fill starts on its left edge, a quarter turn before the needle's "up":
    // turning their parent by this much lines the two up (the arcs add -12 of their own).
    engine::SceneObject& arcs =
        ui::MakeElement(dial, "Arcs", Place::At({0.5f, 0.5f}, {}, {0.0f, 0.0f}));
    arcs.GetComponent<engine::RectTransform>()->SetLocalRotation(kDialStartAngle - 90.0f + 12.0f);
    tach.yellowRange = &Arc(arcs, "YellowRange", kArcYellow);
    tach.greenRange = &Arc(arcs, "GreenRange", kArcGreen);
    tach.redRange = &Arc(arcs, "RedRange", kArcRed);
    engine::Image& inner = ui::MakeImage(
        dial, "DialInner", Place::At({0.5f, 0.5f}, {}, {2.0f * kBandInner, 2.0f * kBandInner}),
        kDialFace);
    inner.sprite = "circle";
    inner.raycastTarget = false;
    if (drivetrain) BuildMarks(dial, tach);
    engine::Image& needle = ui::MakeImage(
        dial, "Needle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {16.0f, kDialRadius - 6.0f}},
        kNeedle);
    needle.sprite = "needle";
    needle.raycastTarget = false;
    tach.tip = needle.Object().GetComponent<engine::RectTransform>();

    engine::Text& gear =
        ui::MakeText(dial, "GearText", Place::At({0.5f, 0.5f}, {0.0f, 40.0f}, {220.0f, 150.0f}),
                     "N", 120.0f, TextAnchor::MiddleCenter, kWhite);
    gear.raycastTarget = false;
    auto& indicator = gear.Object().AddComponent<hud::UI_GearIndicator>();
    indicator.gearText = &gear;
    engine::Text& speed =
        ui::MakeText(dial, "SpeedText", Place::At({0.5f, 0.5f}, {0.0f, -90.0f}, {300.0f, 90.0f}),
                     "0", 72.0f, TextAnchor::MiddleCenter, kWhite);
    speed.raycastTarget = false;
    ui::MakeText(dial, "SpeedUnit", Place::At({0.5f, 0.5f}, {0.0f, -150.0f}, {220.0f, 44.0f}),
                 "KM/H", 32.0f, TextAnchor::MiddleCenter, {0.7f, 0.7f, 0.75f, 1.0f})
        .raycastTarget = false;
    dials.speedIndicatorText = &speed;

    hud::UI_ShiftLight& light = BuildShiftLight(dial);
    light.engineController = engine;
    light.tachometer = &tach;
    return tach;
}

hud::UI_Dials& BuildDials(engine::SceneObject& canvas, const engine::AssetDatabase& db,
                          const car::EngineController* engine) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "Dials", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // fades in at the countdown start
    auto& dials = panel.AddComponent<hud::UI_Dials>();
    // Found, not got: a build that only lists what the scene needs may lack it, and the run is
    // then refused with a line naming the file.
    const auto* playerCar = db.Find<car::PlayerCar>("_playerCar");
    const car::DrivetrainSettings* drivetrain = playerCar ? playerCar->drivetrain : nullptr;
    dials.tachometer = &BuildTachometer(panel, dials, engine, drivetrain);
    const DriveButtons buttons = BuildDriveButtons(panel, db);
    dials.throttleButton = buttons.throttle;
    dials.upshiftButton = buttons.upshift;
    return dials;
}

engine::RectTransform& Pin(engine::SceneObject& line, const char* name, Color color, float y) {
    engine::Image& pin =
        ui::MakeImage(line, name, Place::At({0.5f, 0.5f}, {-465.0f, y}, {44.0f, 44.0f}), color);
    pin.sprite = "pin";
    pin.raycastTarget = false;
    return *pin.Object().GetComponent<engine::RectTransform>();
}

void BuildRaceProgress(engine::SceneObject& canvas) {
    engine::SceneObject& panel = ui::MakeElement(
        canvas, "RaceProgress", Place::At({0.5f, 1.0f}, {0.0f, -260.0f}, {1040.0f, 300.0f}));
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    panel.AddComponent<hud::UI_RaceProgress>();

    engine::SceneObject& line = ui::MakeElement(
        panel, "ProgressLine", Place::At({0.5f, 0.5f}, {0.0f, 60.0f}, {930.0f, 12.0f}));
    ui::MakeImage(line, "Track", Place::Fill(), {1.0f, 1.0f, 1.0f, 0.5f}).raycastTarget = false;
    ui::MakeImage(line, "StartMark", Place::At({0.0f, 0.5f}, {}, {8.0f, 60.0f}), kWhite)
        .raycastTarget = false;
    engine::Image& finish =
        ui::MakeImage(line, "FinishMark", Place::At({1.0f, 0.5f}, {}, {16.0f, 70.0f}), kWhite);
    finish.sprite = "finish_flag";
    finish.raycastTarget = false;
    auto& pins = line.AddComponent<hud::UI_RaceProgressLine>();
    pins.opponentPin = &Pin(line, "OpponentPin", kOpponentPin, -30.0f);
    pins.playerPin = &Pin(line, "PlayerPin", kPlayerPin, 30.0f);
    ui::MakeText(pins.playerPin->Object(), "You",
                 Place::At({0.5f, 1.0f}, {0.0f, 26.0f}, {120.0f, 44.0f}), "YOU", 36.0f,
                 TextAnchor::MiddleCenter, kPlayerPin)
        .raycastTarget = false;

    engine::SceneObject& clock = ui::MakeElement(
        panel, "RaceTimer", Place::At({0.5f, 0.5f}, {0.0f, -70.0f}, {400.0f, 120.0f}));
    // Shown with its panel from the countdown's start, at 00.00 until the launch.
    auto& timer = clock.AddComponent<hud::UI_RaceProgressTimer>();
    timer.seconds =
        &ui::MakeText(clock, "Seconds", Place::At({0.5f, 0.5f}, {-110.0f, 0.0f}, {200.0f, 120.0f}),
                      "00", 96.0f, TextAnchor::MiddleRight, kWhite);
    ui::MakeText(clock, "Point", Place::At({0.5f, 0.5f}, {0.0f, -8.0f}, {24.0f, 120.0f}), ".",
                 72.0f, TextAnchor::MiddleCenter, kWhite);
    timer.microSeconds = &ui::MakeText(clock, "Hundredths",
                                       Place::At({0.5f, 0.5f}, {100.0f, -8.0f}, {180.0f, 120.0f}),
                                       "00", 64.0f, TextAnchor::MiddleLeft, kWhite);
}

// A hint card over the middle of the screen at the start, for a player who has not won yet: the
// race waits for its OK. The words teach the throttle, which the countdown judges.
void BuildStartMenu(engine::SceneObject& canvas, hud::UI_Dials& dials) {
    engine::Image& card = ui::MakeImage(canvas, kStartMenu,
                                        Place::At({0.5f, 0.0f}, {0.0f, 1275.0f}, {1000.0f, 300.0f}),
                                        {0.0f, 0.0f, 0.0f, 0.7f});
    card.sprite = "rounded";
    ui::MakeText(card.Object(), "Hint", Place::At({0.5f, 0.5f}, {-120.0f, 0.0f}, {740.0f, 270.0f}),
                 "HOLD THROTTLE TO REV\nLET GO TO DROP\nBE IN THE GREEN AT ZERO", 50.0f,
                 TextAnchor::MiddleCenter, kWhite);
    auto& menu = card.Object().AddComponent<menus::UI_StartMenu>();
    menu.ui_dials = &dials;
    engine::Button& close =
        ui::MakeButton(card.Object(), kStartMenuClose,
                       Place::At({1.0f, 0.5f}, {-120.0f, 0.0f}, {190.0f, 140.0f}), "OK", kButton);
    close.onClick.AddListener([m = &menu] { m->CloseMenu(); });
    card.Object().SetActive(menus::UI_StartMenu::ShownIn(canvas.GetScene().GetApp()));
}

// Beside SHIFT, in the throttle's place once the car is away, pointing at it; shown by a
// UI_ShiftHint on the panel, which hears the launch whether or not the button is up yet.
void BuildShiftHint(hud::UI_Dials& dials) {
    auto& hint = dials.Object()
                     .GetScene()
                     .CreateObject("ShiftHint", &dials.Object())
                     .AddComponent<menus::UI_ShiftHint>();
    engine::SceneObject& label =
        ui::MakeElement(*dials.upshiftButton, "ShiftHintLabel",
                        Place::At({0.0f, 0.5f}, {-276.0f, 0.0f}, {440.0f, 230.0f}));
    hint.group = &label.AddComponent<engine::CanvasGroup>();
    hint.group->alpha = 0.0f;
    hint.group->blocksRaycasts = false;
    engine::Image& plate = ui::MakeImage(label, "Plate", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.7f});
    plate.sprite = "rounded";
    plate.raycastTarget = false;
    ui::MakeText(label, "Text", Place::Fill(), "TAP SHIFT\nIN THE GREEN", 56.0f,
                 TextAnchor::MiddleCenter, kGold)
        .raycastTarget = false;
    // A needle turned a quarter to the right, in the gap between the plate and the button.
    engine::Image& arrow = ui::MakeImage(
        label, "Arrow", Place::At({1.0f, 0.5f}, {28.0f, 0.0f}, {70.0f, 50.0f}), kGold);
    arrow.sprite = "needle";
    arrow.raycastTarget = false;
    arrow.Object().GetComponent<engine::RectTransform>()->SetLocalRotation(-90.0f);
}

// Between the clock and the car: how the launch and each shift went.
void BuildJudgements(engine::SceneObject& canvas, const car::EngineController* engine) {
    hud::UI_Callout& banner = Callout(canvas, "LaunchBanner", 0.72f, {1000.0f, 190.0f}, 120.0f);
    banner.Object().AddComponent<hud::UI_LaunchBanner>().callout = &banner;
    hud::UI_Callout& label = Callout(canvas, "ShiftLabel", 0.655f, {640.0f, 120.0f}, 76.0f);
    auto& shifts = label.Object().AddComponent<hud::UI_ShiftFeedback>();
    shifts.callout = &label;
    shifts.engineController = engine;
}

// Over the road the car leaves behind, from its crossing until the results come in.
void BuildFinishBanner(engine::SceneObject& canvas) {
    hud::UI_Callout& word = Callout(canvas, "FinishBanner", 0.62f, {860.0f, 230.0f}, 150.0f);
    auto& finish = word.Object().AddComponent<hud::UI_FinishBanner>();
    finish.callout = &word;
    const engine::SceneObject* results = canvas.FindChild("ResultsPanel");
    finish.results = results ? results->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace

void BuildRaceScreen(engine::Scene& scene, const engine::AssetDatabase& db) {
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "RaceCanvas", 0);
    const engine::SceneObject* player = scene.Find(kPlayerCar);
    const car::EngineController* engine =
        player ? player->GetComponent<car::EngineController>() : nullptr;
    BuildRaceProgress(canvas);
    BuildCountdown(canvas);

    BuildJudgements(canvas, engine);
    BuildResults(canvas);
    BuildFinishBanner(canvas);
    // Over the results, so the buttons under the thumbs take the pointer first; the dials go
    // away at the player's finish, before the results show.
    hud::UI_Dials& dials = BuildDials(canvas, db, engine);
    BuildShiftHint(dials);
    BuildStartMenu(canvas, dials);
}

}  // namespace game
