#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/play/play_settings.h"

namespace game::testing {

/// A data folder of the test's own, removed with it.
class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& stem)
        : path_(std::filesystem::temp_directory_path() /
                (stem + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDataFolder() { std::filesystem::remove_all(path_); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

/// A run of the game's scene with the test's own assets and data folder and a fixed seed.
inline PlaySettings PlayOptions(const std::string& scene, const TempDataFolder& data) {
    PlaySettings options;
    options.assetsDir = REDLINE_TEST_ASSETS;
    options.dataDir = data.Path();
    options.scene = scene;
    options.seed = 3;
    return options;
}

}  // namespace game::testing
