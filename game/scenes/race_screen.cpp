#include "game/scenes/race_screen.h"

#include "engine/ui/canvas_group.h"
#include "framework/game_event_listener.h"
#include "game/scenes/palette.h"
#include "game/scenes/results_screen.h"
#include "game/scenes/ui_build.h"
#include "hud/ui_dials.h"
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
constexpr Color kPlayerPin{0.2f, 0.6f, 1.0f, 1.0f};
constexpr Color kOpponentPin{0.9f, 0.15f, 0.1f, 1.0f};

// The needle points up at rotation 0; 0 rpm sits at the lower left and the last mark at the
// lower right, so the dial turns clockwise.
constexpr float kDialStartAngle = 120.0f;
constexpr float kDialEndAngle = -120.0f;
constexpr float kDialRadius = 320.0f;

void BuildCountdown(engine::SceneObject& canvas) {
    engine::SceneObject& panel =
        ui::MakeElement(canvas, "LaunchCountdown", Place::At({0.5f, 0.72f}, {}, {900.0f, 320.0f}));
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

hud::UI_Tachometer& BuildTachometer(engine::SceneObject& panel, hud::UI_Dials& dials) {
    engine::SceneObject& dial =
        ui::MakeElement(panel, "Tachometer",
                        Place::At({0.5f, 0.35f}, {}, {2.0f * kDialRadius, 2.0f * kDialRadius}));
    engine::Image& face = ui::MakeImage(
        dial, "DialFace",
        Place::At({0.5f, 0.5f}, {}, {2.0f * kDialRadius + 40.0f, 2.0f * kDialRadius + 40.0f}),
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
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {}, {16.0f, kDialRadius - 20.0f}},
                      {1.0f, 0.35f, 0.2f, 1.0f});
    needle.sprite = "needle";
    needle.raycastTarget = false;
    tach.tip = needle.Object().GetComponent<engine::RectTransform>();
    tach.startAngle = kDialStartAngle;
    tach.endAngle = kDialEndAngle;

    engine::Text& gear =
        ui::MakeText(dial, "GearText", Place::At({0.5f, 0.5f}, {0.0f, 60.0f}, {300.0f, 200.0f}),
                     "N", 170.0f, TextAnchor::MiddleCenter, kWhite);
    gear.raycastTarget = false;
    auto& indicator = gear.Object().AddComponent<hud::UI_GearIndicator>();
    indicator.gearText = &gear;
    engine::Text& speed =
        ui::MakeText(dial, "SpeedText", Place::At({0.5f, 0.5f}, {0.0f, -130.0f}, {400.0f, 120.0f}),
                     "0", 100.0f, TextAnchor::MiddleCenter, kWhite);
    speed.raycastTarget = false;
    ui::MakeText(dial, "SpeedUnit", Place::At({0.5f, 0.5f}, {0.0f, -215.0f}, {300.0f, 60.0f}),
                 "KM/H", 44.0f, TextAnchor::MiddleCenter, {0.7f, 0.7f, 0.75f, 1.0f})
        .raycastTarget = false;
    dials.speedIndicatorText = &speed;
    return tach;
}

hud::UI_Dials& BuildDials(engine::SceneObject& canvas, const engine::AssetDatabase& db) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "Dials", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // fades in at the countdown start
    auto& dials = panel.AddComponent<hud::UI_Dials>();
    dials.tachometer = &BuildTachometer(panel, dials);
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

    engine::SceneObject& clock = ui::MakeElement(
        panel, "RaceTimer", Place::At({0.5f, 0.5f}, {0.0f, -70.0f}, {400.0f, 120.0f}));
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

}  // namespace

void BuildRaceScreen(engine::Scene& scene, const engine::AssetDatabase& db) {
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "RaceCanvas", 0);
    BuildRaceProgress(canvas);
    BuildCountdown(canvas);
    BuildResults(canvas, db);
    // Over the results, so the buttons under the thumbs take the pointer first; the dials go
    // away at the player's finish, before the results show.
    hud::UI_Dials& dials = BuildDials(canvas, db);
    BuildStartMenu(canvas, dials, db);
}

}  // namespace game
