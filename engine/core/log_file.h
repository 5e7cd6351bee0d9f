#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

/// Keeps every log line while it lives, for a log file that can only be opened once the lines
/// before it have been written.
class LogBacklog : public LogSink {
public:
    LogBacklog() { Log::AddSink(this); }
    ~LogBacklog() override { Log::RemoveSink(this); }
    LogBacklog(const LogBacklog&) = delete;
    LogBacklog& operator=(const LogBacklog&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    /// The lines heard so far, in order.
    std::vector<std::pair<LogLevel, std::string>> Lines() const;

private:
    mutable std::mutex lock_;  // a line may come from another thread while the file reads them
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

/// Appends every log line, as "level: text", to a file while it lives.
class LogFile : public LogSink {
public:
    /// Throws std::runtime_error naming the path and the reason when the file cannot be opened.
    explicit LogFile(const std::string& path);
    /// As above, and the file starts with the backlog's lines. Lines logged from then on reach
    /// the file and the backlog both: drop the backlog once the file is open.
    LogFile(const std::string& path, const LogBacklog& backlog);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* file_;
};

}  // namespace engine
