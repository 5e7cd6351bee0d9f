#pragma once

#include <string>

namespace hud {

// The HUD's readouts of seconds and hundredths. Both append to a caller's buffer, so a text
// rebuilt every frame allocates nothing once the buffer has grown. A time that is no number or
// infinite has no digits to show: both show dashes, so a row's time reads "--.--".

/// Appends the largest integer not above seconds, zero-padded to at least minDigits digits after
/// any minus sign: (9.5, 2) gives "09", (-0.25, 1) gives "-1"; dashes take minDigits places, two
/// at least.
void AppendWholeSeconds(std::string& out, float seconds, int minDigits);

/// Appends (seconds mod 1) × 100, the remainder taking the sign of seconds, rounded half away
/// from zero with at least two digits: 9.5 gives "50", 0.995 gives "100", -0.25 gives "-25".
/// A value that rounds to zero shows no sign.
void AppendHundredths(std::string& out, float seconds);

}  // namespace hud
