#pragma once

#include <string>

namespace hud {

// The HUD's readouts of seconds and hundredths. Both append to a caller's buffer, so a text
// rebuilt every frame allocates nothing once the buffer has grown. A time that is no number or
// infinite has no digits to show: both show dashes, so a row's time reads "--.--".
//
// Both read the time rounded to the hundredth, so that a readout put together from the two never
// shows a hundred hundredths: 0.995 reads 1.00, not 0.100.

/// Appends the largest integer not above seconds, zero-padded to at least minDigits digits after
/// any minus sign: (9.5, 2) gives "09", (-0.25, 1) gives "-1"; one more when the hundredths round
/// to 100: (0.995, 1) gives "1", (59.999, 2) gives "60". Dashes take minDigits places, two at
/// least.
void AppendWholeSeconds(std::string& out, float seconds, int minDigits);

/// Appends (seconds mod 1) × 100, the remainder taking the sign of seconds, rounded half away
/// from zero with two digits: 9.5 gives "50", -0.25 gives "-25"; one that rounds to 100 went into
/// the whole seconds and gives "00" (0.995, 10.996, -0.996). A value that rounds to zero shows no
/// sign.
void AppendHundredths(std::string& out, float seconds);

}  // namespace hud
