#pragma once

#include <iosfwd>

namespace game {

/// The whole program: parses the arguments, loads the authored data and runs. Returns the exit
/// status: 0 on success, 1 when the data or the run failed (one error line says why), 2 for bad
/// arguments.
int RedlineMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace game
