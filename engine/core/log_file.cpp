/*
 * Appends log lines to a file, and buffers lines logged before that file can be opened. Opening
 * first moves an overgrown file aside, then the constructors write the heading and any backlog
 * directly, and only then register as a sink, so the older lines precede those the log delivers.
 */
#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

std::string Shown(const std::string& path) {
    return "\"" + path + "\"";
}

// Only a plain file is moved: a link, a device or a pipe named as the log is the user's own.
void RotateIfLarge(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status does not follow links, so a link is seen as itself and left alone.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status)) return;
    const std::uintmax_t size = fs::file_size(path, ec);
    // A file of exactly 1048576 bytes stays; one byte more moves it.
    if (ec || size <= LogFile::kRotateBytes) return;
    const std::string older = path + ".1";
    fs::rename(path, older, ec);
    if (ec)
        Log::Warning("cannot move log file " + Shown(path) + " aside to " + Shown(older) + ": " +
                     ec.message() + "; appending to it");
}

std::FILE* Open(const std::string& path) {
    RotateIfLarge(path);
    std::FILE* file = std::fopen(path.c_str(), "a");
    // Throwing here leaves no sink behind, since registration comes last in the constructors.
    if (!file)
        throw std::runtime_error("cannot open log file " + Shown(path) + ": " +
                                 std::strerror(errno));
    return file;
}

}  // namespace

LogFile::LogFile(const std::string& path, std::string_view heading)
    : path_(path), file_(Open(path)) {
    if (!heading.empty()) Write(LogLevel::Info, heading);
    Log::AddSink(this);
}

LogFile::LogFile(const std::string& path, const LogBacklog& backlog, std::string_view heading)
    : path_(path), file_(Open(path)) {
    if (!heading.empty()) Write(LogLevel::Info, heading);
    for (const auto& [level, text] : backlog.Lines()) Write(level, text);
    Log::AddSink(this);
}

LogFile::~LogFile() {
    // Unregistered before closing, so the log cannot write to a closed file.
    Log::RemoveSink(this);
    std::fclose(file_);
}

void LogFile::Write(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    // A crash must not eat the last lines: each is flushed.
    const bool written =
        std::fprintf(file_, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data()) >= 0 &&
        std::fflush(file_) == 0;
    if (written) return;
    // Saved at once, as later calls may change errno.
    const int error = errno;
    std::clearerr(file_);
    // Later failures end here silently, including that of the warning below, which would otherwise
    // recurse without end.
    if (failed_) return;
    // Set first: the warning comes back here, and must not be told again.
    failed_ = true;
    Log::Warning("cannot write log file " + Shown(path_) + ": " + std::strerror(error) +
                 "; lines may be missing from it");
}

void LogBacklog::Write(LogLevel level, std::string_view text) {
    std::lock_guard hold(lock_);
    lines_.emplace_back(level, std::string(text));
}

// Returns a copy made under the lock, so the caller can walk it while other threads add lines.
std::vector<std::pair<LogLevel, std::string>> LogBacklog::Lines() const {
    std::lock_guard hold(lock_);
    return lines_;
}

}  // namespace engine
