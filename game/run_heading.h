#pragma once

#include <chrono>
#include <string>

namespace game {

/// The program's version, from the build.
inline constexpr const char* kVersion = REDLINE_VERSION;

/// The line a run heads its log files with, so that a file appended run after run tells its runs
/// apart: "redline 0.1.0, run started 2025-06-01 14:03:22 UTC".
std::string RunHeading(
    std::chrono::system_clock::time_point start = std::chrono::system_clock::now());

}  // namespace game
