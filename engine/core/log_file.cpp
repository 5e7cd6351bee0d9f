/*
 * Provides two log sinks, one appending lines to a file, the other keeping them in memory. A
 * LogFile built from a backlog replays those lines first. Its file is opened before registration,
 * so a failed open leaves no sink behind.
 */
#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

std::FILE* Open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        throw std::runtime_error("cannot open log file \"" + path + "\": " + std::strerror(errno));
    return file;
}

}  // namespace

LogFile::LogFile(const std::string& path) : file_(Open(path)) {
    Log::AddSink(this);
}

LogFile::LogFile(const std::string& path, const LogBacklog& backlog) : file_(Open(path)) {
    for (const auto& [level, text] : backlog.Lines()) Write(level, text);
    Log::AddSink(this);
}

LogFile::~LogFile() {
    // Unregistered before closing, so the log no longer writes to a closed file.
    Log::RemoveSink(this);
    std::fclose(file_);
}

void LogFile::Write(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    std::fprintf(file_, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(file_);  // a crash must not eat the last lines
}

void LogBacklog::Write(LogLevel level, std::string_view text) {
    std::lock_guard hold(lock_);
    lines_.emplace_back(level, std::string(text));
}

std::vector<std::pair<LogLevel, std::string>> LogBacklog::Lines() const {
    std::lock_guard hold(lock_);
    // The copy is made under the lock, so the caller can iterate it while other threads append.
    return lines_;
}

}  // namespace engine
