#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Files to write at moments of game time. Each is written once, after the first frame drawn at
/// or after its moment; several may fall due in one frame and go in time order, ties in the order
/// they were added.
class ScreenshotSchedule {
public:
    /// Slack so that a moment a designer writes as 1.5 is met by the frame at 1.49999.
    static constexpr double kTimeSlack = 1e-5;

    /// Writes path once a frame at or after gameTime has been drawn.
    void Add(double gameTime, std::string path);
    /// Calls write with each path due at gameTime and drops it from the schedule.
    void TakeDue(double gameTime, const std::function<void(const std::string& path)>& write);
    size_t Pending() const { return shots_.size(); }

private:
    struct Shot {
        double time;
        std::string path;
    };
    std::vector<Shot> shots_;  // by time, ties in the order added
};

}  // namespace engine
