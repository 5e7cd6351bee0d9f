/*
 * Turns a text script into a time-ordered list of throttle and upshift actions. ReadDriveScript
 * opens the file and hands the stream to ParseDriveScript, which checks a line at a time and sorts
 * at the end, so a script need not be written in order. The first bad line ends the parse with an
 * exception, and no partial list comes back.
 */
#include "game/sim/drive_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/json_reader.h"
#include "game/run_limits.h"
#include "game/sim/sim_driver.h"

namespace game {

using engine::Quoted;
namespace {

// Never returns, which is why the parser may leave kind unset in its error branch. A message reads
// like "run.txt:3: ..." for the third line.
[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
    throw std::invalid_argument(name + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

std::vector<DriveAction> ParseDriveScript(std::istream& in, const std::string& name) {
    std::vector<DriveAction> actions;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        std::istringstream words(text);
        std::string seconds, verb, button, extra;
        // Words that are missing stay empty: "5 tap" has no button and fails below as an unknown
        // action. A fourth word is read just to be refused.
        words >> seconds >> verb >> button >> extra;
        // Skipped lines still count in lineNo, so errors match the line an editor shows.
        if (seconds.empty() || seconds[0] == '#') continue;
        double at = 0.0;
        const auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), at);
        // The number must use up the whole word, so "1.5s" fails. "inf" and "nan" do parse as
        // numbers, hence the finite check.
        if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(at) ||
            at < 0.0 || at > kLongestGameTime)
            Fail(name, lineNo,
                 Quoted(seconds)
                     .append(" is not a time in seconds (a number from 0 to ")
                     .append(std::to_string(static_cast<int>(kLongestGameTime)))
                     .append(")"));
        if (!extra.empty()) Fail(name, lineNo, "unexpected " + Quoted(extra) + " after the button");
        // The buttons answer to the names an input script of the whole game uses as well.
        const bool throttle = button == "throttle" || button == SimDriver::kThrottleButton;
        const bool upshift = button == "upshift" || button == SimDriver::kUpshiftButton;
        DriveAction::Kind kind;
        if (verb == "press" && throttle)
            kind = DriveAction::Kind::PressThrottle;
        else if (verb == "release" && throttle)
            kind = DriveAction::Kind::ReleaseThrottle;
        else if (verb == "tap" && upshift)
            kind = DriveAction::Kind::TapUpshift;
        else
            Fail(name, lineNo,
                 "expected \"press throttle\", \"release throttle\" or \"tap upshift\"");
        actions.push_back({at, kind});
    }
    // Stable, so a release and a press at the same second stay in the order they were written.
    std::stable_sort(
        actions.begin(), actions.end(),
        [](const DriveAction& a, const DriveAction& b) { return a.seconds < b.seconds; });
    return actions;
}

std::vector<DriveAction> ReadDriveScript(const std::string& path) {
    std::ifstream in(path);
    // An unreadable file fails here; otherwise it would pass for a script without actions.
    if (!in)
        throw std::invalid_argument(path + ": cannot read the script: " + std::strerror(errno));
    return ParseDriveScript(in, path);
}

}  // namespace game
