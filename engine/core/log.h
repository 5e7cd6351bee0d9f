#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// In rising order of weight.
enum class LogLevel { Debug, Info, Warning, Error };

/// "debug", "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);
/// The level of one of those names; none for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

/// Receives every log line after it is written.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// The engine's log. Lines go to standard error as "level: text" and to every added sink.
class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Sinks are not owned; remove a sink before it is destroyed. A sink hears the lines of every
    /// thread, one at a time.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    /// Standard error output is on by default; captures turn it off while they live.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
    /// Lines below this level stay off standard error; sinks still hear every line. Info by
    /// default, so that debug lines are only seen when asked for.
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();
};

}  // namespace engine
