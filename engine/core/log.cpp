#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "error";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.toStderr) {
        const std::string_view name = LogLevelName(level);
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
    // A sink may add or remove sinks while writing: index, re-reading the size.
    for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i]->Write(level, text);
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    auto it = std::find(sinks.begin(), sinks.end(), sink);
    if (it != sinks.end()) sinks.erase(it);
}

void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
bool Log::StderrEnabled() { return State().toStderr; }

}  // namespace engine
