/*
 * Copies two shared progress values to two pins on each frame, with one helper that maps progress
 * linearly to a horizontal position. It keeps no state of its own, so a pin simply follows
 * whatever its variable holds.
 */
#include "hud/ui_race_progress_line.h"

#include "engine/ui/rect_transform.h"

namespace hud {

void UI_RaceProgressLine::Update() {
    Place(*playerPin, _playerCarProgress->Value());
    Place(*opponentPin, _opponentCarProgress->Value());
}

void UI_RaceProgressLine::Place(engine::RectTransform& pin, float progress) {
    engine::Vector2 position = pin.AnchoredPosition();
    // The line is 930 units long and centred on 0: progress 0.25 gives -465 + 232.5 = -232.5, and
    // 0.5 gives 0.
    position.x = MIN_POS + progress * (MAX_POS - MIN_POS);
    pin.SetAnchoredPosition(position);
}

std::span<const engine::AssetField> UI_RaceProgressLine::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_RaceProgressLine::_playerCarProgress>("_playerCarProgress",
                                                                   "_playerCarProgressInRace"),
        engine::Required<&UI_RaceProgressLine::_opponentCarProgress>("_opponentCarProgress",
                                                                     "_opponentCarProgressInRace"),
    };
    return fields;
}

}  // namespace hud
