/*
 * Asks SDL for the per-user folder, trims trailing slashes and falls back to the engine's default
 * unless the result is an absolute path.
 */
#include "engine/backend/sdl/sdl_data_folder.h"

#include <SDL.h>

#include <memory>

#include "engine/core/app.h"

namespace engine {

std::string SdlDataFolder(std::string_view applicationName) {
    const std::string name(applicationName);
    const std::unique_ptr<char, decltype(&SDL_free)> reported(SDL_GetPrefPath("", name.c_str()),
                                                              &SDL_free);
    std::string folder = reported ? reported.get() : "";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // A null report became an empty string above, so it ends here too.
    if (!folder.starts_with('/')) return DefaultDataFolder(applicationName);
    return folder;
}

}  // namespace engine
