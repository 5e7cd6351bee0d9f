#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

/// Records every log line while it lives and keeps them off standard error; for tests.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
        friend bool operator==(const Line&, const Line&) = default;
    };

    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Line>& Lines() const { return lines_; }
    /// The texts of the lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    /// True when some line of any level contains the fragment.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    bool previousStderr_;
};

}  // namespace engine
