/*
 * Turns the two cars' slips into three columns of newline-separated text and fades the panel that
 * holds them. Open fills the texts before it starts the fade, so the new figures are in place as
 * the panel appears. Both directions share FadeTo and need the canvas group that OnEnable looks
 * up.
 */
#include "hud/ui_time_slip.h"

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/time_slip_rows.h"

namespace hud {

void UI_TimeSlip::OnEnable() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    // Enabling the component again while the panel is open leaves its alpha and pointer flags as
    // they were.
    if (!open) {
        canvasGroup->alpha = 0.0f;
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
}

void UI_TimeSlip::Open() {
    Fill();
    open = true;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    FadeTo(1.0f);
}

void UI_TimeSlip::Close() {
    open = false;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
    FadeTo(0.0f);
}

void UI_TimeSlip::FadeTo(float alpha) {
    // A fade under way gives way to this one, from where it got to.
    engine::Tween::CancelAll(Object());
    // The duration is the same however short the way: closing at alpha 0.5 still takes 0.2 seconds
    // to reach 0.
    engine::Tween::Value(Object(), canvasGroup->alpha, alpha, kFadeDuration)
        .OnUpdate([group = canvasGroup](float a) { group->alpha = a; });
}

void UI_TimeSlip::Fill() {
    std::string labels, player, opponent;
    const std::vector<SlipRow> rows = SlipRows(*_raceSlips);
    for (const SlipRow& row : rows) {
        // One line per row in every column, so that the columns stay side by side.
        if (&row != &rows.front())
            for (std::string* column : {&labels, &player, &opponent}) column->push_back('\n');
        labels.append(row.label);
        player.append(row.player);
        opponent.append(row.opponent);
    }
    labelsText->SetText(labels);
    playerText->SetText(player);
    opponentText->SetText(opponent);
    if (!_raceResults) return;
    for (const race::RaceResult& result : _raceResults->results) {
        // If several results belong to one side, the last one's name stays; a side without a
        // result keeps its text.
        engine::Text* name = result.isPlayerCar ? playerNameText : opponentNameText;
        if (name) name->SetText(result.carName);
    }
}

std::span<const engine::AssetField> UI_TimeSlip::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_TimeSlip::_raceSlips>("_raceSlips"),
        engine::Optional<&UI_TimeSlip::_raceResults>("_raceResults"),
    };
    return fields;
}

}  // namespace hud
