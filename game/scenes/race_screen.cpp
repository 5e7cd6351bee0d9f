#include "game/scenes/race_screen.h"

#include "engine/ui/canvas_group.h"
#include "game/scenes/ui_build.h"
#include "hud/ui_launch_countdown.h"
#include "hud/ui_result_element.h"
#include "hud/ui_results.h"
#include "hud/ui_throttle_button.h"
#include "hud/ui_upshift_button.h"

namespace game {
namespace {

using engine::Color;
using engine::TextAnchor;
using ui::Place;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kThrottle{0.1f, 0.65f, 0.25f, 0.9f};
constexpr Color kUpshift{0.85f, 0.3f, 0.1f, 0.9f};

void BuildCountdown(engine::SceneObject& canvas, const RaceAssets& a) {
    engine::SceneObject& panel =
        ui::MakeElement(canvas, "LaunchCountdown", Place::At({0.5f, 0.72f}, {}, {900.0f, 320.0f}));
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;  // shown when the countdown starts
    group.blocksRaycasts = false;
    engine::Text& text = ui::MakeText(panel, "CountdownText", Place::Fill(), "", 220.0f,
                                      TextAnchor::MiddleCenter, kWhite);
    auto& countdown = panel.AddComponent<hud::UI_LaunchCountdown>();
    countdown._onLaunchCountdownCompleted = a.onLaunchCountdownCompleted;
    countdown._onLaunchCountdownStart = a.onLaunchCountdownStart;
    countdown._launchCountdownTime = a.launchCountdownTime;
    countdown._isLaunchCountingDown = a.isLaunchCountingDown;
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

void BuildDriveButtons(engine::SceneObject& canvas, const RaceAssets& a) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "DriveButtons", Place::Fill());
    auto& throttle = DriveButton<hud::UI_ThrottleButton>(panel, "ThrottleButton", "THROTTLE",
                                                         {0.27f, 0.1f}, kThrottle);
    throttle.OnButtonPressed.AddListener([e = a.onThrottleButtonPressed] { e->Raise(); });
    throttle.OnButtonReleased.AddListener([e = a.onThrottleButtonReleased] { e->Raise(); });
    auto& upshift = DriveButton<hud::UI_UpshiftButton>(panel, "UpshiftButton", "SHIFT",
                                                       {0.73f, 0.1f}, kUpshift);
    upshift.OnButtonPressed.AddListener([e = a.onUpshift] { e->Raise(); });
}

hud::UI_ResultElement& ResultRow(engine::SceneObject& panel, const char* name, float y) {
    engine::SceneObject& row = ui::MakeElement(panel, name, Place::At({0.5f, 0.5f}, {0.0f, y}, {900.0f, 160.0f}));
    auto& element = row.AddComponent<hud::UI_ResultElement>();
    element.placeText = &ui::MakeText(row, "PlaceText", Place::At({0.0f, 0.5f}, {300.0f, 0.0f}, {560.0f, 140.0f}),
                                      "", 80.0f, TextAnchor::MiddleLeft, kWhite);
    element.timeText = &ui::MakeText(row, "TimeText", Place::At({1.0f, 0.5f}, {-170.0f, 0.0f}, {320.0f, 140.0f}),
                                     "", 80.0f, TextAnchor::MiddleRight, kWhite);
    engine::Image& trophy = ui::MakeImage(row, "Trophy", Place::At({0.0f, 0.5f}, {-60.0f, 0.0f}, {100.0f, 100.0f}), kGold);
    trophy.sprite = "trophy";
    trophy.raycastTarget = false;
    element.trophyImage = &trophy.Object();
    element.firstPlaceColor = kGold;
    element.defaultColor = kWhite;
    return element;
}

void BuildResults(engine::SceneObject& canvas, const RaceAssets& a) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "ResultsPanel", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    engine::Image& shade = ui::MakeImage(panel, "Shade", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.6f});
    shade.raycastTarget = false;  // the panel lies over the drive buttons while hidden
    ui::MakeText(panel, "Title", Place::At({0.5f, 0.5f}, {0.0f, 520.0f}, {900.0f, 200.0f}), "RESULTS", 120.0f,
                 TextAnchor::MiddleCenter, kWhite);
    auto& results = panel.AddComponent<hud::UI_Results>();
    results._raceResults = a.raceResults;
    results._currentRaceId = a.currentRaceId;
    results._onRaceFinished = a.onRaceFinish;
    results.resultElements = {&ResultRow(panel, "Result1", 220.0f), &ResultRow(panel, "Result2", 40.0f)};
    engine::Button& again = ui::MakeButton(panel, "TryAgainButton",
                                           Place::At({0.5f, 0.5f}, {-230.0f, -300.0f}, {420.0f, 200.0f}),
                                           "RETRY", {0.25f, 0.25f, 0.3f, 1.0f});
    again.onClick.AddListener([r = &results] { r->OnTryAgainButtonPressed(); });
    engine::Button& next = ui::MakeButton(panel, "NextButton",
                                          Place::At({0.5f, 0.5f}, {230.0f, -300.0f}, {420.0f, 200.0f}),
                                          "NEXT", kThrottle);
    next.onClick.AddListener([r = &results] { r->OnNextButtonPressed(); });
    // Shown by the results, which decide between one button and two.
    again.Object().SetActive(false);
    next.Object().SetActive(false);
    results.tryAgainButton = &again.Object();
    results.nextButton = &next.Object();
}

}  // namespace

void BuildRaceScreen(engine::Scene& scene, const RaceAssets& assets) {
    engine::SceneObject& canvas = ui::MakeCanvas(scene, "RaceCanvas", 0);
    BuildCountdown(canvas, assets);
    BuildResults(canvas, assets);
    // Last, so on top: the buttons under the thumbs take the pointer first.
    BuildDriveButtons(canvas, assets);
}

}  // namespace game
