#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The folder the platform keeps the application's per-user data in, as SDL_GetPrefPath reports
/// it (made if missing), without a trailing separator. The organisation part is left empty, so a
/// desktop Linux gives $XDG_DATA_HOME/NAME or ~/.local/share/NAME. When the platform reports no
/// folder, or a relative one, the engine's DefaultDataFolder(applicationName) instead.
std::string SdlDataFolder(std::string_view applicationName);

}  // namespace engine
