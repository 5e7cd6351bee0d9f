/*
 * Rewrites the gear text on gear events alone; the countdown flag is read but not listened to, so
 * the readout leaves neutral only at the first gear event raised after the flag is cleared.
 */
#include "hud/ui_gear_indicator.h"

#include <charconv>
#include <string_view>

#include "engine/ui/text.h"

namespace hud {

void UI_GearIndicator::OnGearChanged() {
    // Checked before the slot, so neutral shows even when no gear is set.
    if (_isLaunchCountingDown->Value()) {
        gearText->SetText(kNeutralText);
        return;
    }
    const car::Gear* gear = _currentGear->gear;
    if (!gear) return;  // an empty slot leaves the readout as it is
    char text[16];
    // A 32-bit id takes at most 11 characters with its sign, so the buffer has room.
    const auto end = std::to_chars(text, text + sizeof text, gear->GearId());
    gearText->SetText(std::string_view(text, static_cast<size_t>(end.ptr - text)));
}

std::span<const engine::AssetField> UI_GearIndicator::AssetFields() const {
    static const engine::AssetField fields[] = {
        engine::Required<&UI_GearIndicator::_currentGear>("_currentGear"),
        engine::Required<&UI_GearIndicator::_isLaunchCountingDown>("_isLaunchCountingDown"),
        engine::Required<&UI_GearIndicator::_onGearChanged>("_onGearChanged"),
    };
    return fields;
}

std::span<const engine::Subscription> UI_GearIndicator::Subscriptions() const {
    static constexpr engine::Subscription subscriptions[] = {
        engine::On<&UI_GearIndicator::_onGearChanged, &UI_GearIndicator::OnGearChanged>(),
    };
    return subscriptions;
}

}  // namespace hud
