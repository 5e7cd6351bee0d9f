/*
 * Counts a shown text down in game time and takes its alpha from the time left.
 */
#include "hud/ui_callout.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace hud {

void UI_Callout::Awake() {
    if (group) group->alpha = 0.0f;
}

void UI_Callout::Show(std::string_view words, engine::Color color, float seconds) {
    if (text) {
        text->SetText(words);
        text->color = color;
    }
    // Zero means hidden, so a time of 0 becomes 1e-6 and still counts as shown until the next
    // Update.
    remaining_ = seconds < 0.0f ? -1.0f : std::max(seconds, 1e-6f);
    if (group) group->alpha = 1.0f;
}

void UI_Callout::Hide() {
    remaining_ = 0.0f;
    if (group) group->alpha = 0.0f;
}

void UI_Callout::Update() {
    if (remaining_ <= 0.0f) return;
    remaining_ = std::max(0.0f, remaining_ - GetTime().DeltaTime());
    // With 0.1 s left the alpha is 0.4.
    if (group) group->alpha = std::min(1.0f, remaining_ / kFadeTime);
}

}  // namespace hud
