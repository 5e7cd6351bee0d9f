/*
 * Draws one race button in one of three looks. Each public setter fills a Look and hands it to
 * Apply, which writes every varying part, so a button can go from any look to any other, as after
 * a progress reset, with nothing left over.
 */
#include "menus/ui_race_element.h"

#include <string>

#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/time_text.h"
#include "progress/race_records.h"

namespace menus {

// Filled by position, so the field order must match the three setters. The colour and frame are
// references to the element's own members, valid for the Apply call and not to be kept.
struct UI_RaceElement::Look {
    const engine::Color& numberColor;
    bool overlay;
    const std::string& frame;
    bool trophy;
    bool lockIcon;
    bool completedCaption;
    bool interactable;
};

void UI_RaceElement::SetAsLocked() {
    Apply({lockedColor, true, lockedFrame, false, true, false, false});
}

void UI_RaceElement::SetAsUnlocked() {
    Apply({unlockedColor, false, unlockedFrame, false, false, false, true});
}

void UI_RaceElement::SetAsCompleted() {
    // Raced again to better its time: a win there changes no race's state.
    Apply({completedColor, true, completedFrame, true, false, true, true});
}

void UI_RaceElement::Apply(const Look& look) {
    raceNumberText->color = look.numberColor;
    blackOverlay->SetActive(look.overlay);
    frameImage->sprite = look.frame;
    trophyImage->SetActive(look.trophy);
    lockIconImage->SetActive(look.lockIcon);
    completedText->SetActive(look.completedCaption);
    Object().GetComponent<engine::Button>()->interactable = look.interactable;
    // The caption flag doubles as the completed state that IsCompleted reports.
    completed_ = look.completedCaption;
    ShowBestTime(look.completedCaption);
}

void UI_RaceElement::ShowBestTime(bool completed) {
    if (!bestTimeText) return;
    const progress::RaceRecords::Record* record =
        completed ? GetApp().Service<progress::RaceRecords>().Find(stage_id, race_id) : nullptr;
    // Hidden when the look is not completed or no record is found, which also clears away a time
    // shown earlier.
    bestTimeText->Object().SetActive(record != nullptr);
    if (!record) return;
    // As the results list showed it.
    std::string text = "BEST ";
    hud::AppendWholeSeconds(text, record->bestTime, 2);
    text.append(".");
    hud::AppendHundredths(text, record->bestTime);
    bestTimeText->SetText(text);
}

}  // namespace menus
