#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/replay/replay.h"
#include "tests/desktop/redline_run.h"
#include "tools/sim/temporary_folder.h"

namespace game::testing {

inline const std::string kAssets = REDLINE_TEST_ASSETS;

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// The files in a folder and everything under it, by path relative to it.
inline std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

/// "redline sim --race 4 --seed 99" recorded once for the whole test program: the file's bytes.
/// The race: the good driver wins, YOU 11.05 s against POLICE 11.87 s, in 1134 frames.
inline const std::string& RaceFourSeed99() {
    static const std::string bytes = [] {
        const TemporaryFolder folder("redline-replay-test");
        const std::string file = folder.Path() + "/race4.rlr";
        const Outcome run =
            Redline({"sim", "--assets", kAssets, "--race", "4", "--seed", "99", "--record", file});
        return run.status == 0 ? ReadBytes(file) : std::string();
    }();
    return bytes;
}

}  // namespace game::testing
