#include "game/scenes/results_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/game_assets.h"
#include "game/scenes/palette.h"
#include "game/scenes/ui_build.h"
#include "hud/ui_result_element.h"
#include "hud/ui_results.h"

namespace game {
namespace {

using engine::TextAnchor;
using ui::Place;
using namespace palette;

hud::UI_ResultElement& ResultRow(engine::SceneObject& panel, const char* name, float y) {
    engine::SceneObject& row =
        ui::MakeElement(panel, name, Place::At({0.5f, 0.5f}, {0.0f, y}, {900.0f, 160.0f}));
    auto& element = row.AddComponent<hud::UI_ResultElement>();
    element.placeText =
        &ui::MakeText(row, "PlaceText", Place::At({0.0f, 0.5f}, {390.0f, 0.0f}, {520.0f, 140.0f}),
                      "", 80.0f, TextAnchor::MiddleLeft, kWhite);
    element.timeText =
        &ui::MakeText(row, "TimeText", Place::At({1.0f, 0.5f}, {-170.0f, 0.0f}, {320.0f, 140.0f}),
                      "", 80.0f, TextAnchor::MiddleRight, kWhite);
    engine::Image& trophy = ui::MakeImage(
        row, "Trophy", Place::At({0.0f, 0.5f}, {70.0f, 0.0f}, {100.0f, 100.0f}), kGold);
    trophy.sprite = "trophy";
    trophy.raycastTarget = false;
    element.trophyImage = &trophy.Object();
    element.firstPlaceColor = kGold;
    element.defaultColor = kWhite;
    return element;
}

}  // namespace

void BuildResults(engine::SceneObject& canvas, const engine::AssetDatabase& db) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "ResultsPanel", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    engine::Image& shade = ui::MakeImage(panel, "Shade", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.6f});
    shade.raycastTarget = false;  // the panel lies over the drive buttons while hidden
    ui::MakeText(panel, "Title", Place::At({0.5f, 0.5f}, {0.0f, 520.0f}, {900.0f, 200.0f}),
                 "RESULTS", 120.0f, TextAnchor::MiddleCenter, kWhite);
    auto& results = panel.AddComponent<hud::UI_Results>();
    results.gameplayScene = StageOf(db).gameplayScene;
    results.resultElements = {&ResultRow(panel, "Result1", 220.0f),
                              &ResultRow(panel, "Result2", 40.0f)};
    engine::Button& again = ui::MakeButton(
        panel, "TryAgainButton", Place::At({0.5f, 0.5f}, {-230.0f, -300.0f}, {420.0f, 200.0f}),
        "RETRY", kButton);
    again.onClick.AddListener([r = &results] { r->OnTryAgainButtonPressed(); });
    engine::Button& next =
        ui::MakeButton(panel, "NextButton",
                       Place::At({0.5f, 0.5f}, {230.0f, -300.0f}, {420.0f, 200.0f}), "NEXT", kGo);
    next.onClick.AddListener([r = &results] { r->OnNextButtonPressed(); });
    // Shown by the results, which decide between one button and two.
    again.Object().SetActive(false);
    next.Object().SetActive(false);
    results.tryAgainButton = &again.Object();
    results.nextButton = &next.Object();
}

}  // namespace game
