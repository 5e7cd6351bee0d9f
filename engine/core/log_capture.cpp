/*
 * Registers itself as a log sink, stores a copy of each line in memory and silences standard error
 * until destroyed.
 */
#include "engine/core/log_capture.h"

namespace engine {

LogCapture::LogCapture() : previousStderr_(Log::StderrEnabled()) {
    Log::SetStderrEnabled(false);
    Log::AddSink(this);
}

LogCapture::~LogCapture() {
    Log::RemoveSink(this);
    // Restores the saved setting rather than true: a capture nested in another saved false, so
    // standard error stays off until the outer one ends.
    Log::SetStderrEnabled(previousStderr_);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
