/*
 * Keeps the shots sorted by time, so those due form a prefix that TakeDue cuts off and hands to
 * the writer in order.
 */
#include "engine/backend/sdl/screenshot_schedule.h"

#include <algorithm>

namespace engine {

void ScreenshotSchedule::Add(double gameTime, std::string path) {
    // The search lands behind equal times: adding shots at 2, 1 and 2 again gives 1, 2, 2, with
    // the newer 2 last.
    const auto at = std::upper_bound(shots_.begin(), shots_.end(), gameTime,
                                     [](double t, const Shot& shot) { return t < shot.time; });
    shots_.insert(at, Shot{gameTime, std::move(path)});
}

void ScreenshotSchedule::TakeDue(double gameTime,
                                 const std::function<void(const std::string& path)>& write) {
    size_t due = 0;
    while (due < shots_.size() && shots_[due].time <= gameTime + kTimeSlack) ++due;
    if (due == 0) return;
    // Taken off first, so a writer that schedules another shot does not disturb the walk.
    std::vector<Shot> taken(
        std::make_move_iterator(shots_.begin()),
        std::make_move_iterator(shots_.begin() + static_cast<std::ptrdiff_t>(due)));
    shots_.erase(shots_.begin(), shots_.begin() + static_cast<std::ptrdiff_t>(due));
    for (const Shot& shot : taken) write(shot.path);
}

}  // namespace engine
