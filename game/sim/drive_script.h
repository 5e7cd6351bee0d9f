#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace game {

/// One timed press of a drive button, in game seconds since scene start.
struct DriveAction {
    enum class Kind { PressThrottle, ReleaseThrottle, TapUpshift };
    double seconds;
    Kind kind;
    friend bool operator==(const DriveAction&, const DriveAction&) = default;
};

/// Reads lines "SECONDS press throttle", "SECONDS release throttle" and "SECONDS tap upshift",
/// where the buttons may also be named as the race screen's objects are (ThrottleButton,
/// UpshiftButton); blank lines and lines starting with # are skipped, so a script of nothing else
/// holds no actions and drives a car that is never touched. The actions come back in time order
/// (equal times keep their order). Throws std::invalid_argument "NAME:LINE: what is wrong".
std::vector<DriveAction> ParseDriveScript(std::istream& in, const std::string& name);

/// Reads a script file; throws std::invalid_argument naming the file when it cannot be read.
std::vector<DriveAction> ReadDriveScript(const std::string& path);

}  // namespace game
