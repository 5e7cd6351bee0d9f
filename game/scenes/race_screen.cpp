#include "game/scenes/race_screen.h"

#include "car/engine_controller.h"
#include "engine/ui/canvas_group.h"
#include "framework/game_event_listener.h"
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
#include "menus/ui_start_menu.h"

namespace game {
namespace {

using engine::Color;
using engine::TextAnchor;
using ui::Place;
using namespace palette;

constexpr Color kUpshift{0.85f, 0.3f, 0.1f, 0.9f};
constexpr Color kDialFace{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kArcGreen{0.15f, 0.85f, 0.3f, 1.0f};
constexpr Color kArcYellow{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Color kArcRed{0.9f, 0.15f, 0.1f, 1.0f};
// The cars' own colours: the player's orange body, the police car's blue light.
constexpr Color kPlayerPin{0.95f, 0.45f, 0.08f, 1.0f};
constexpr Color kOpponentPin{0.25f, 0.45f, 1.0f, 1.0f};

// The needle points up at rotation 0; 0 rpm sits at the lower left and the last mark at the
// lower right, so the dial turns clockwise.
constexpr float kDialStartAngle = 120.0f;
constexpr float kDialEndAngle = -120.0f;
// Small and low enough that the player's car stands clear above it, between the drive buttons'
// tops and the car's wheels.
constexpr float kDialRadius = 220.0f;
constexpr float kDialHeight = 0.315f;

// Gives the object a group of its own that turns it off (or on) when the event is raised.
void HideAt(engine::SceneObject& object, framework::GameEvent& event, bool show) {
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = show ? 0.0f : 1.0f;
    group.blocksRaycasts = false;
    auto& listener = object.AddComponent<framework::GameEventListener>();
    listener.gameEvent = &event;
    listener.response.AddListener([g = &group, show] { g->alpha = show ? 1.0f : 0.0f; });
}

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

void BuildCountdown(engine::SceneObject& canvas, const engine::AssetDatabase& db) {
    engine::SceneObject& panel =
        ui::MakeElement(canvas, "LaunchCountdown", Place::At({0.5f, 0.72f}, {}, {900.0f, 320.0f}));
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // shown when the countdown starts
    group.blocksRaycasts = false;
    engine::Text& text = ui::MakeText(panel, "CountdownText", Place::Fill(), "", 220.0f,
                                      TextAnchor::MiddleCenter, kWhite);
    // The countdown's last "0.00" would stand under the launch banner while the panel fades.
    HideAt(text.Object(), db.Get<framework::GameEvent>("_onLaunchCountdownCompleted"), false);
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

// A half ring standing on the dial's centre, filled along the dial's edge.
engine::RectTransform& Arc(engine::SceneObject& arcs, const char* name, Color color) {
    engine::Image& arc = ui::MakeImage(
        arcs, name,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {2.0f * kDialRadius, kDialRadius}}, color);
    arc.type = engine::Image::Type::Filled;
    arc.fillMethod = engine::Image::FillMethod::Radial180;
    arc.fillOrigin = 0;
    arc.fillClockwise = true;
    arc.sprite = "ring";
    arc.raycastTarget = false;
    return *arc.Object().GetComponent<engine::RectTransform>();
}

hud::UI_Tachometer& BuildTachometer(engine::SceneObject& panel, hud::UI_Dials& dials,
                                    const car::EngineController* engine) {
    engine::SceneObject& dial = ui::MakeElement(
        panel, "Tachometer",
        Place::At({0.5f, kDialHeight}, {}, {2.0f * kDialRadius, 2.0f * kDialRadius}));
    engine::Image& face = ui::MakeImage(
        dial, "DialFace",
        Place::At({0.5f, 0.5f}, {}, {2.0f * kDialRadius + 30.0f, 2.0f * kDialRadius + 30.0f}),
        kDialFace);
    face.sprite = "circle";
    face.raycastTarget = false;
    // An arc's clockwise fill starts on its left edge, a quarter turn before the needle's "up":
    // turning their parent by this much lines the two up (the arcs add -12 of their own).
    engine::SceneObject& arcs =
        ui::MakeElement(dial, "Arcs", Place::At({0.5f, 0.5f}, {}, {0.0f, 0.0f}));
    arcs.GetComponent<engine::RectTransform>()->SetLocalRotation(kDialStartAngle - 90.0f + 12.0f);
    auto& tach = dial.AddComponent<hud::UI_Tachometer>();
    tach.yellowRange = &Arc(arcs, "YellowRange", kArcYellow);
    tach.greenRange = &Arc(arcs, "GreenRange", kArcGreen);
    tach.redRange = &Arc(arcs, "RedRange", kArcRed);
    engine::Image& needle =
        ui::MakeImage(dial, "Needle",
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {12.0f, kDialRadius - 16.0f}},
                      {1.0f, 0.35f, 0.2f, 1.0f});
    needle.sprite = "needle";
    needle.raycastTarget = false;
    tach.tip = needle.Object().GetComponent<engine::RectTransform>();
    engine::Image& lamp =
        ui::MakeImage(dial, "ShiftLight", Place::At({0.5f, 0.5f}, {0.0f, 150.0f}, {56.0f, 56.0f}),
                      hud::UI_ShiftLight::kDark);
    lamp.sprite = "circle";
    lamp.raycastTarget = false;
    auto& light = lamp.Object().AddComponent<hud::UI_ShiftLight>();
    light.lamp = &lamp;
    light.engineController = engine;
    tach.startAngle = kDialStartAngle;
    tach.endAngle = kDialEndAngle;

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
    return tach;
}

hud::UI_Dials& BuildDials(engine::SceneObject& canvas, const engine::AssetDatabase& db,
                          const car::EngineController* engine) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "Dials", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // fades in at the countdown start
    auto& dials = panel.AddComponent<hud::UI_Dials>();
    dials.tachometer = &BuildTachometer(panel, dials, engine);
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

void BuildRaceProgress(engine::SceneObject& canvas, const engine::AssetDatabase& db) {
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
    // One clock at a time: the countdown's until the launch, this one after it.
    HideAt(clock, db.Get<framework::GameEvent>("_onLaunchCountdownCompleted"), true);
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

// A hint card over the top of the screen at the start; closing it shows the driving panel.
void BuildStartMenu(engine::SceneObject& canvas, hud::UI_Dials& dials,
                    const engine::AssetDatabase& db) {
    engine::Image& card = ui::MakeImage(canvas, "StartMenu",
                                        Place::At({0.5f, 0.0f}, {0.0f, 1275.0f}, {940.0f, 200.0f}),
                                        {0.0f, 0.0f, 0.0f, 0.7f});
    card.sprite = "rounded";
    ui::MakeText(card.Object(), "Hint", Place::At({0.5f, 0.5f}, {-110.0f, 0.0f}, {660.0f, 180.0f}),
                 "REV INTO THE GREEN\nSHIFT IN THE GREEN", 50.0f, TextAnchor::MiddleCenter, kWhite);
    auto& menu = card.Object().AddComponent<menus::UI_StartMenu>();
    menu.ui_dials = &dials;
    engine::Button& close =
        ui::MakeButton(card.Object(), "StartMenuClose",
                       Place::At({1.0f, 0.5f}, {-130.0f, 0.0f}, {220.0f, 120.0f}), "OK", kButton);
    close.onClick.AddListener([m = &menu] { m->CloseMenu(); });
    // Out of the way once the race is on, whether or not it was closed by hand.
    auto& launch = card.Object().AddComponent<framework::GameEventListener>();
    launch.gameEvent = &db.Get<framework::GameEvent>("_onLaunchCountdownCompleted");
    launch.response.AddListener([m = &menu] { m->CloseMenu(); });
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
    BuildRaceProgress(canvas, db);
    BuildCountdown(canvas, db);

    BuildJudgements(canvas, engine);
    BuildResults(canvas, db);
    BuildFinishBanner(canvas);
    // Over the results, so the buttons under the thumbs take the pointer first; the dials go
    // away at the player's finish, before the results show.
    hud::UI_Dials& dials = BuildDials(canvas, db, engine);
    BuildStartMenu(canvas, dials, db);
}

}  // namespace game
