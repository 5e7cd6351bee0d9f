/*
 * Fills one results row from a place, a name and a time, building both texts in one local string.
 */
#include "hud/ui_result_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "hud/time_text.h"

namespace hud {

void UI_ResultElement::SetupResult(int place, const std::string& name, float time) {
    // Colour and trophy are set for either outcome, so refilling a winner's row for place 2
    // removes both.
    const bool first = place == 1;
    placeText->color = first ? firstPlaceColor : defaultColor;
    trophyImage->SetActive(first);

    // A literal "0" before the place, not padding: place 10 would read "010".
    std::string text = "0";
    text.append(std::to_string(place)).append(" ").append(name);
    placeText->SetText(text);

    text.clear();
    AppendWholeSeconds(text, time, 2);
    text.append(".");
    AppendHundredths(text, time);
    timeText->SetText(text);
}

}  // namespace hud
