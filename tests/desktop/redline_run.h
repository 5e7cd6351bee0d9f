#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "desktop/redline_main.h"
#include "engine/core/log_capture.h"

namespace game::testing {

/// What a run of the program printed and returned.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

/// Runs the program with the arguments after "redline", with a quiet log.
inline Outcome Redline(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    engine::LogCapture quiet;
    const int status = RedlineMain(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace game::testing
