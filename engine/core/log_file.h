#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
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

/// Appends every log line, as "level: text", to a file while it lives. A file appended run after
/// run stays bounded: one larger than kRotateBytes when it opens is first moved aside to PATH.1,
/// in place of the one moved there before. The first line that cannot be written is told once,
/// as a warning, and the lines after it are still tried.
class LogFile : public LogSink {
public:
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    /// Throws std::runtime_error naming the path and the reason when the file cannot be opened.
    /// A heading that is not empty is written first, as an info line that only the file holds.
    explicit LogFile(const std::string& path, std::string_view heading = {});
    /// As above, and the heading is followed by the backlog's lines. Lines logged from then on
    /// reach the file and the backlog both: drop the backlog once the file is open.
    LogFile(const std::string& path, const LogBacklog& backlog, std::string_view heading = {});
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(LogLevel level, std::string_view text) override;

private:
    std::string path_;
    std::FILE* file_;
    bool failed_ = false;  // a write failed and was told
};

}  // namespace engine
