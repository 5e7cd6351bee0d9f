#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine {

LogFile::LogFile(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {
    if (!file_)
        throw std::runtime_error("cannot open log file \"" + path + "\": " + std::strerror(errno));
    Log::AddSink(this);
}

LogFile::~LogFile() {
    Log::RemoveSink(this);
    std::fclose(file_);
}

void LogFile::Write(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    std::fprintf(file_, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(file_);  // a crash must not eat the last lines
}

}  // namespace engine
