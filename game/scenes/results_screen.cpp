#include "game/scenes/results_screen.h"

#include <memory>

#include "engine/core/app.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/replay/watch_replay_offer.h"
#include "game/scenes/menu_entry.h"
#include "game/scenes/palette.h"
#include "game/scenes/scene_names.h"
#include "game/scenes/ui_build.h"
#include "hud/ui_race_pay.h"
#include "hud/ui_result_element.h"
#include "hud/ui_results.h"
#include "hud/ui_stage_complete.h"
#include "hud/ui_time_slip.h"
#include "progress/current_stage.h"

namespace game {
namespace {

using engine::TextAnchor;
using ui::Place;
using namespace palette;

// The slip's lines: small enough that "5800 PERFECT" fits its column without wrapping, which would
// break the rows apart.
constexpr float kSlipFont = 40.0f;
// Three of the results' buttons side by side on the card.
constexpr engine::Vector2 kRowButton{290.0f, 180.0f};

// Builds one line of the results, with y measured from the panel's centre. A row is 160 high and
// the callers use 420 and 260, exactly 160 apart, so the rows touch without overlapping; a taller
// row needs wider steps. The texts stay empty until the element fills them.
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

// A column of the slip: one line per row, from the top of its box.
engine::Text& SlipColumn(engine::SceneObject& slip, const char* name, float x, float width,
                         TextAnchor alignment) {
    // Every column has the same height, vertical offset and font size, which is what keeps line n
    // of the labels level with line n of both cars. A line that wraps in one column would push the
    // rest of that column out of step.
    return ui::MakeText(slip, name, Place::At({0.5f, 0.5f}, {x, 10.0f}, {width, 1160.0f}), "",
                        kSlipFont, alignment, kWhite);
}

// Both cars' slips side by side over the results, hidden until the time slip button opens it.
hud::UI_TimeSlip& BuildTimeSlip(engine::SceneObject& panel) {
    engine::Image& paper = ui::MakeImage(
        panel, "TimeSlip", Place::At({0.5f, 0.5f}, {0.0f, 100.0f}, {1040.0f, 1760.0f}), kSlipPaper);
    paper.sprite = "rounded";
    engine::SceneObject& slip = paper.Object();
    slip.AddComponent<engine::CanvasGroup>();
    ui::MakeText(slip, "SlipTitle", Place::At({0.5f, 0.5f}, {0.0f, 800.0f}, {900.0f, 140.0f}),
                 "TIME SLIP", 90.0f, TextAnchor::MiddleCenter, kGold);
    auto& view = slip.AddComponent<hud::UI_TimeSlip>();
    view.playerNameText = &ui::MakeText(slip, "PlayerName",
                                        Place::At({0.5f, 0.5f}, {-20.0f, 680.0f}, {340.0f, 80.0f}),
                                        "YOU", 52.0f, TextAnchor::MiddleRight, kGold);
    view.opponentNameText = &ui::MakeText(
        slip, "OpponentName", Place::At({0.5f, 0.5f}, {330.0f, 680.0f}, {340.0f, 80.0f}),
        "OPPONENT", 52.0f, TextAnchor::MiddleRight, kGold);
    // The labels' column reaches in under the player's: the longest labels ("AI AIMED 1-2 AT")
    // have a dash beside them.
    view.labelsText = &SlipColumn(slip, "SlipLabels", -265.0f, 470.0f, TextAnchor::UpperLeft);
    view.labelsText->color = kGrey;
    view.playerText = &SlipColumn(slip, "SlipPlayer", -20.0f, 340.0f, TextAnchor::UpperRight);
    view.opponentText = &SlipColumn(slip, "SlipOpponent", 330.0f, 340.0f, TextAnchor::UpperRight);
    engine::Button& close = ui::MakeButton(
        slip, "CloseSlipButton", Place::At({0.5f, 0.5f}, {0.0f, -670.0f}, {600.0f, 150.0f}),
        "CLOSE", kButton);
    close.onClick.AddListener([v = &view] { v->Close(); });
    return view;
}

// What the race paid, on a card of its own under the results' card: the lines in two columns,
// then the cash. Hidden until the player has a place.
void BuildPay(hud::UI_RacePay& pay, engine::SceneObject& panel) {
    engine::Image& card =
        ui::MakeImage(panel, "PayCard", Place::At({0.5f, 0.5f}, {0.0f, -585.0f}, {1000.0f, 430.0f}),
                      kResultsCard);
    card.sprite = "rounded";
    card.raycastTarget = false;
    engine::SceneObject& box = card.Object();
    pay.panel = &box;
    pay.labelsText =
        &ui::MakeText(box, "PayLabels", Place::At({0.5f, 0.5f}, {-135.0f, 35.0f}, {630.0f, 300.0f}),
                      "", 56.0f, TextAnchor::UpperLeft, kWhite);
    pay.amountsText =
        &ui::MakeText(box, "PayAmounts", Place::At({0.5f, 0.5f}, {305.0f, 35.0f}, {290.0f, 300.0f}),
                      "", 56.0f, TextAnchor::UpperRight, kGold);
    engine::SceneObject& cash = ui::MakeElement(
        box, "PayCashRow", Place::At({0.5f, 0.5f}, {0.0f, -160.0f}, {900.0f, 90.0f}));
    pay.cashRow = &cash;
    ui::MakeText(cash, "PayCashLabel", Place::At({0.0f, 0.5f}, {200.0f, 0.0f}, {400.0f, 90.0f}),
                 "CASH", 64.0f, TextAnchor::MiddleLeft, kGrey);
    pay.cashText =
        &ui::MakeText(cash, "PayCash", Place::At({1.0f, 0.5f}, {-250.0f, 0.0f}, {500.0f, 90.0f}),
                      "", 64.0f, TextAnchor::MiddleRight, kGold);
    box.SetActive(false);
}

// The moment a win completes a stage, over the headline and the rows and clear of the buttons;
// a tap puts it away.
hud::UI_StageComplete& BuildStageComplete(engine::SceneObject& panel) {
    engine::Button& plate =
        ui::MakeButton(panel, "StageComplete",
                       Place::At({0.5f, 0.5f}, {0.0f, 570.0f}, {960.0f, 700.0f}), "", kPlate);
    engine::SceneObject& moment = plate.Object();
    auto& view = moment.AddComponent<hud::UI_StageComplete>();
    view.moment = &moment;
    ui::MakeText(moment, "StageCompleteHeading",
                 Place::At({0.5f, 0.5f}, {0.0f, 240.0f}, {940.0f, 150.0f}), "STAGE COMPLETE", 92.0f,
                 TextAnchor::MiddleCenter, kGold);
    view.titleText = &ui::MakeText(moment, "StageCompleteTitle",
                                   Place::At({0.5f, 0.5f}, {0.0f, 110.0f}, {900.0f, 120.0f}), "",
                                   90.0f, TextAnchor::MiddleCenter, kWhite);
    view.timeText = &ui::MakeText(moment, "StageCompleteTime",
                                  Place::At({0.5f, 0.5f}, {0.0f, -40.0f}, {900.0f, 90.0f}), "",
                                  64.0f, TextAnchor::MiddleCenter, kWhite);
    view.earningsText = &ui::MakeText(moment, "StageCompleteEarnings",
                                      Place::At({0.5f, 0.5f}, {0.0f, -140.0f}, {900.0f, 90.0f}), "",
                                      64.0f, TextAnchor::MiddleCenter, kGold);
    ui::MakeText(moment, "StageCompleteHint",
                 Place::At({0.5f, 0.5f}, {0.0f, -270.0f}, {900.0f, 70.0f}), "TAP TO CONTINUE",
                 48.0f, TextAnchor::MiddleCenter, kGrey);
    plate.onClick.AddListener([v = &view] { v->Dismiss(); });
    moment.SetActive(false);
    return view;
}

}  // namespace

void BuildResults(engine::SceneObject& canvas) {
    engine::SceneObject& panel = ui::MakeElement(canvas, "ResultsPanel", Place::Fill());
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    engine::Image& shade = ui::MakeImage(panel, "Shade", Place::Fill(), {0.0f, 0.0f, 0.0f, 0.6f});
    shade.raycastTarget = false;  // the panel lies over the drive buttons while hidden
    engine::Image& card =
        ui::MakeImage(panel, "ResultsCard",
                      Place::At({0.5f, 0.5f}, {0.0f, 300.0f}, {1000.0f, 1260.0f}), kResultsCard);
    card.sprite = "rounded";
    card.raycastTarget = false;

    // Before the results: the pay is in the career when a win completes the stage.
    BuildPay(panel.AddComponent<hud::UI_RacePay>(), panel);
    auto& results = panel.AddComponent<hud::UI_Results>();
    // The stage the gameplay scene's builder chose: retry and next stay on it.
    results.gameplayScene = canvas.GetApp().Service<progress::CurrentStage>().Get()->gameplayScene;
    results.menuScene = kMenuScene;
    results.headlineText =
        &ui::MakeText(panel, "Headline", Place::At({0.5f, 0.5f}, {0.0f, 800.0f}, {900.0f, 180.0f}),
                      "RESULTS", 130.0f, TextAnchor::MiddleCenter, kWhite);
    results.winColor = kGold;
    results.loseColor = kLose;
    results.marginText =
        &ui::MakeText(panel, "Margin", Place::At({0.5f, 0.5f}, {0.0f, 670.0f}, {700.0f, 100.0f}),
                      "", 72.0f, TextAnchor::MiddleCenter, kWhite);
    engine::Text& best =
        ui::MakeText(panel, "NewBest", Place::At({0.5f, 0.5f}, {0.0f, 570.0f}, {700.0f, 90.0f}),
                     "NEW BEST", 64.0f, TextAnchor::MiddleCenter, kGold);
    best.Object().SetActive(false);  // shown for a record
    results.newBestBadge = &best.Object();
    results.resultElements = {&ResultRow(panel, "Result1", 420.0f),
                              &ResultRow(panel, "Result2", 260.0f)};

    // One row, the way back to the grid in the middle: a loss leaves the next race's place empty.
    engine::Button& again =
        ui::MakeButton(panel, "TryAgainButton",
                       Place::At({0.5f, 0.5f}, {-320.0f, 60.0f}, kRowButton), "RETRY", kButton);
    again.onClick.AddListener([r = &results] { r->OnTryAgainButtonPressed(); });
    engine::Button& races = ui::MakeButton(
        panel, "RacesButton", Place::At({0.5f, 0.5f}, {0.0f, 60.0f}, kRowButton), "RACES", kButton);
    races.onClick.AddListener([r = &results, entry = &canvas.GetApp().Service<MenuEntry>()] {
        entry->AskForRaceGrid();
        r->OnRacesButtonPressed();
    });
    engine::Button& next = ui::MakeButton(
        panel, "NextButton", Place::At({0.5f, 0.5f}, {320.0f, 60.0f}, kRowButton), "NEXT", kGo);
    next.onClick.AddListener([r = &results] { r->OnNextButtonPressed(); });
    // Shown by the results, which decide between one button and two.
    again.Object().SetActive(false);
    next.Object().SetActive(false);
    races.Object().SetActive(false);
    results.tryAgainButton = &again.Object();
    results.nextButton = &next.Object();
    results.racesButton = &races.Object();

#ifdef __EMSCRIPTEN__
    // The page keeps no replays.
    engine::Button& open = ui::MakeButton(
        panel, "TimeSlipButton", Place::At({0.5f, 0.5f}, {0.0f, -170.0f}, {880.0f, 160.0f}),
        "TIME SLIP", kButton);
#else
    engine::Button& open = ui::MakeButton(
        panel, "TimeSlipButton", Place::At({0.5f, 0.5f}, {-230.0f, -170.0f}, {420.0f, 160.0f}),
        "TIME SLIP", kButton);
    engine::Button& watch = ui::MakeButton(
        panel, "WatchReplayButton", Place::At({0.5f, 0.5f}, {230.0f, -170.0f}, {420.0f, 160.0f}),
        "WATCH REPLAY", kButton);
    // Two lines of it, with room around them.
    watch.Object().GetComponentInChildren<engine::Text>()->SetFontSize(56.0f);
    const auto& offer = canvas.GetApp().Service<WatchReplayOffer>();
    watch.interactable = offer.Offered();
    watch.onClick.AddListener([o = &offer] { o->Watch(); });
#endif
    hud::UI_StageComplete& moment = BuildStageComplete(panel);
    results.onStageCompleted.AddListener([m = &moment](int stage) { m->Show(stage); });
    for (engine::Button* button : {&again, &races, &next, &open})
        button->onClick.AddListener([m = &moment] { m->Dismiss(); });
#ifndef __EMSCRIPTEN__
    watch.onClick.AddListener([m = &moment] { m->Dismiss(); });
#endif
    // Last, so that it lies over everything else of the panel.
    hud::UI_TimeSlip& slip = BuildTimeSlip(panel);
    open.onClick.AddListener([s = &slip] { s->Open(); });
    // The pay card reaches below the slip's paper: it goes while the slip is open.
    engine::SceneObject* payCard = panel.FindChild("PayCard");
    auto& close = *slip.Object().FindChild("CloseSlipButton")->GetComponent<engine::Button>();
    auto payShown = std::make_shared<bool>(false);
    open.onClick.AddListener([payCard, payShown] {
        *payShown = payCard->ActiveSelf();
        payCard->SetActive(false);
    });
    close.onClick.AddListener([payCard, payShown] {
        if (*payShown) payCard->SetActive(true);
    });
}

}  // namespace game
