#include "game/play/input_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game {
namespace {

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
    std::string message = name;
    message.append(":").append(std::to_string(line)).append(": ").append(what);
    throw std::invalid_argument(message);
}

bool ParseNumber(const std::string& word, double& value) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

double Number(const std::string& word, const char* what, const std::string& name, int line) {
    double value = 0.0;
    if (!ParseNumber(word, value)) {
        std::string message = "\"";
        message.append(word).append("\" is not ").append(what);
        Fail(name, line, message);
    }
    return value;
}

}  // namespace

std::vector<InputAction> ParseInputScript(std::istream& in, const std::string& name) {
    std::vector<InputAction> actions;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        InputAction action;
        action.line = lineNo;
        action.seconds = Number(w[0], "a time in seconds (a number, 0 or more)", name, lineNo);
        if (action.seconds < 0.0)
            Fail(name, lineNo, "\"" + w[0] + "\" is not a time in seconds (a number, 0 or more)");
        if (w.size() < 3)
            Fail(name, lineNo,
                 "expected \"SECONDS tap|press|release NAME\" or \"SECONDS drag NAME DX DY "
                 "DURATION\"");
        const std::string& verb = w[1];
        action.target = w[2];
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
            if (w.size() < expected) Fail(name, lineNo, "a drag needs \"NAME DX DY DURATION\"");
            action.delta = {static_cast<float>(Number(w[3], "a distance in pixels", name, lineNo)),
                            static_cast<float>(Number(w[4], "a distance in pixels", name, lineNo))};
            action.duration = Number(w[5], "a duration in seconds (0 or more)", name, lineNo);
            if (action.duration < 0.0)
                Fail(name, lineNo, "\"" + w[5] + "\" is not a duration in seconds (0 or more)");
        } else {
            Fail(name, lineNo,
                 "unknown action \"" + verb + "\": expected tap, press, release or drag");
        }
        if (w.size() > expected)
            Fail(name, lineNo, "unexpected \"" + w[expected] + "\" at the end of the line");
        actions.push_back(std::move(action));
    }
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
