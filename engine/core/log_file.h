#pragma once

#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace engine {

/// Appends every log line, as "level: text", to a file while it lives.
class LogFile : public LogSink {
public:
    /// Throws std::runtime_error naming the path and the reason when the file cannot be opened.
    explicit LogFile(const std::string& path);
    ~LogFile() override;
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    void Write(LogLevel level, std::string_view text) override;

private:
    std::FILE* file_;
};

}  // namespace engine
