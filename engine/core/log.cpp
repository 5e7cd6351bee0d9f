#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Apps may run side by side on threads of their own (the balance lab): the lock keeps the sink
// list whole. Recursive, because a sink may write or add sinks while it is called.
struct LogState {
    std::recursive_mutex lock;
    std::vector<LogSink*> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

std::atomic<bool> toStderr{true};
std::atomic<LogLevel> stderrLevel{LogLevel::Info};

constexpr LogLevel kLevels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning,
                                LogLevel::Error};

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "error";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel level : kLevels)
        if (LogLevelName(level) == name) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (toStderr.load(std::memory_order_relaxed) &&
        level >= stderrLevel.load(std::memory_order_relaxed)) {
        const std::string_view name = LogLevelName(level);
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    // A sink may add or remove sinks while writing: index, re-reading the size.
    for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i]->Write(level, text);
}

void Log::AddSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    auto& sinks = state.sinks;
    auto it = std::find(sinks.begin(), sinks.end(), sink);
    if (it != sinks.end()) sinks.erase(it);
}

void Log::SetStderrEnabled(bool enabled) {
    toStderr.store(enabled, std::memory_order_relaxed);
}
bool Log::StderrEnabled() {
    return toStderr.load(std::memory_order_relaxed);
}
void Log::SetStderrLevel(LogLevel level) {
    stderrLevel.store(level, std::memory_order_relaxed);
}
LogLevel Log::StderrLevel() {
    return stderrLevel.load(std::memory_order_relaxed);
}

}  // namespace engine
