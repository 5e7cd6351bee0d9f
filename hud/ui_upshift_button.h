#pragma once

#include "hud/drive_button.h"

namespace hud {

/// The upshift button: the scene binds its press to the upshift command.
class UI_UpshiftButton final : public DriveButton {};

}  // namespace hud
