#pragma once

#include "hud/drive_button.h"

namespace hud {

/// The throttle button: the scene binds its press and release to the throttle events.
class UI_ThrottleButton final : public DriveButton {};

}  // namespace hud
