/*
 * Parses a line-based text script of finger actions into a list sorted by time. Each line is split
 * into words, its time is checked first, then its verb decides how many words must follow and
 * which numbers are read. The first bad line ends the parse with an exception that carries the
 * script's name and the line number, so a caller gets either the whole list or none of it.
 */
#include "game/play/input_script.h"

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

namespace game {

using engine::Quoted;
namespace {

// Being marked as not returning lets callers use the checked values right after it without an else
// branch.
[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
    std::string message = name;
    message.append(":").append(std::to_string(line)).append(": ").append(what);
    throw std::invalid_argument(message);
}

// Farther than any screen: a drag's travel, in screen pixels, either way.
constexpr double kFarthestDrag = 100000.0;

// The whole word must be a number: "1.5s" fails because parsing stops before its end. from_chars
// accepts "inf" and "nan", which the finite test then turns away, so range checks on the value can
// rely on ordinary comparisons.
bool ParseNumber(const std::string& word, double& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// The word as a number from low to high, else a failure saying it is not what.
double Number(const std::string& word, double low, double high, const std::string& what,
              const std::string& name, int line) {
    double value = 0.0;
    if (!ParseNumber(word, value) || value < low || value > high)
        Fail(name, line, Quoted(word).append(" is not ").append(what));
    return value;
}

// "WHAT (a number from LOW to HIGH)", for whole bounds.
std::string Bounds(const char* what, double low, double high) {
    std::string text = what;
    return text.append(" (a number from ")
        .append(std::to_string(static_cast<long long>(low)))
        .append(" to ")
        .append(std::to_string(static_cast<long long>(high)))
        .append(")");
}

}  // namespace

std::vector<InputAction> ParseInputScript(std::istream& in, const std::string& name) {
    std::vector<InputAction> actions;
    std::string text;
    // Blank and comment lines count as well, so the number matches what a text editor shows.
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        std::istringstream words(text);
        std::vector<std::string> w;
        // Splitting on white space also drops the carriage return of a Windows line ending. It
        // means that an object name with a space in it cannot be written in a script.
        for (std::string word; words >> word;) w.push_back(word);
        // Only a # that starts the first word makes a comment; after an action it counts as an
        // extra word and is refused.
        if (w.empty() || w[0][0] == '#') continue;
        InputAction action;
        action.line = lineNo;
        action.seconds = Number(w[0], 0.0, kLongestGameTime,
                                Bounds("a time in seconds", 0.0, kLongestGameTime), name, lineNo);
        if (w.size() < 3)
            Fail(name, lineNo,
                 "expected \"SECONDS tap|press|release NAME\" or \"SECONDS drag NAME DX DY "
                 "DURATION\"");
        const std::string& verb = w[1];
        action.target = w[2];
        // The number of words a full line has, the time and verb included; a drag raises it to 6.
        size_t expected = 3;
        if (verb == "tap") {
            action.kind = InputAction::Kind::Tap;
        } else if (verb == "press") {
            action.kind = InputAction::Kind::Press;
        } else if (verb == "release") {
            action.kind = InputAction::Kind::Release;
        } else if (verb == "drag") {
            action.kind = InputAction::Kind::Drag;
            expected = 6;
            // Must come before w[3] to w[5] are read, since the check above only promises three
            // words.
            if (w.size() < expected) Fail(name, lineNo, "a drag needs \"NAME DX DY DURATION\"");
            const std::string distance =
                Bounds("a distance in pixels", -kFarthestDrag, kFarthestDrag);
            // Braced values are evaluated from left to right, so when both distances are bad the
            // error names DX.
            action.delta = {static_cast<float>(Number(w[3], -kFarthestDrag, kFarthestDrag, distance,
                                                      name, lineNo)),
                            static_cast<float>(Number(w[4], -kFarthestDrag, kFarthestDrag, distance,
                                                      name, lineNo))};
            action.duration =
                Number(w[5], 0.0, kLongestGameTime,
                       Bounds("a duration in seconds", 0.0, kLongestGameTime), name, lineNo);
        } else {
            Fail(name, lineNo,
                 "unknown action " + Quoted(verb) + ": expected tap, press, release or drag");
        }
        // For "1 tap Start now" there are 4 words against 3 expected, and w[3], "now", is the one
        // reported.
        if (w.size() > expected)
            Fail(name, lineNo, "unexpected " + Quoted(w[expected]) + " at the end of the line");
        actions.push_back(std::move(action));
    }
    // The player walks the list forwards and the session takes the last entry as the latest, so
    // both need this order. A stable sort keeps a press written before a release at the same time
    // ahead of it.
    std::stable_sort(
        actions.begin(), actions.end(),
        [](const InputAction& a, const InputAction& b) { return a.seconds < b.seconds; });
    return actions;
}

std::vector<InputAction> ReadInputScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::string message = path;
        message.append(": cannot read the input file: ").append(std::strerror(errno));
        throw std::invalid_argument(message);
    }
    return ParseInputScript(in, path);
}

}  // namespace game
