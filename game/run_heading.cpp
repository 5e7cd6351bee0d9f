/*
 * Builds a one-line heading from the application's name, its version and the start time, converted
 * to UTC so that the machine's time zone doesn't alter it.
 */
#include "game/run_heading.h"

#include <ctime>

#include "game/application.h"

namespace game {

std::string RunHeading(std::chrono::system_clock::time_point start) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(start);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[64] = {};
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", &utc);
    std::string heading = kApplicationName;
    return heading.append(" ").append(kVersion).append(", run started ").append(date);
}

}  // namespace game
