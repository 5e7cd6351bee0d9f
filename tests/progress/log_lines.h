#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "engine/core/log_capture.h"

// Every test file of this folder that compares log lines includes this header, so that all of
// them print a line the same way (one printer per type in the whole program).
namespace engine {
inline void PrintTo(const LogCapture::Line& line, std::ostream* out) {
    *out << LogLevelName(line.level) << ": " << line.text;
}
}  // namespace engine

namespace progress::testing {

using Line = engine::LogCapture::Line;

inline Line Info(std::string text) {
    return {engine::LogLevel::Info, std::move(text)};
}
inline Line Warning(std::string text) {
    return {engine::LogLevel::Warning, std::move(text)};
}
inline Line Error(std::string text) {
    return {engine::LogLevel::Error, std::move(text)};
}

}  // namespace progress::testing
