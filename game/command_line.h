#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace game {

/// What the command line asked for.
struct Options {
    double seconds = 7.0;
    float dt = 1.0f / 60.0f;
    uint64_t seed = 1;
    std::string dataDir;  // empty: the platform's per-user folder
    std::string logFile;  // empty: standard error only
    std::string assetsDir;  // empty: the default assets folder
};

/// Parses the arguments into options. Returns an exit status when the program should stop now:
/// 0 after --help (printed to out), 2 after a bad argument (one line on err).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options,
                                    std::ostream& out, std::ostream& err);

}  // namespace game
