#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/vector2.h"

namespace game {

/// One timed action of a finger on a scene object, in game seconds since the app started.
struct InputAction {
    enum class Kind { Tap, Press, Release, Drag };
    double seconds = 0.0;
    Kind kind = Kind::Tap;
    /// The scene object's name; the finger lands on the centre of its rectangle.
    std::string target;
    /// Drag only: the finger's travel in screen pixels and how long it takes.
    engine::Vector2 delta;
    double duration = 0.0;
    /// Where the action was written, for messages.
    int line = 0;
};

/// Reads lines "SECONDS tap NAME", "SECONDS press NAME", "SECONDS release NAME" and
/// "SECONDS drag NAME DX DY DURATION"; blank lines and lines starting with # are skipped. The
/// actions come back in time order (equal times keep their order). Throws
/// std::invalid_argument "NAME:LINE: what is wrong".
std::vector<InputAction> ParseInputScript(std::istream& in, const std::string& name);

/// Reads an input file; throws std::invalid_argument naming the file when it cannot be read.
std::vector<InputAction> ReadInputScript(const std::string& path);

}  // namespace game
