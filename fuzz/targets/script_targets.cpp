/*
 * Feeds the input as an in-memory stream to the parsers of the two script formats and takes
 * std::invalid_argument as a rejection. The parsed result is dropped, so only crashes and other
 * exceptions show up.
 */
#include <sstream>
#include <stdexcept>
#include <string>

#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "game/play/input_script.h"
#include "game/sim/drive_script.h"

namespace fuzz {

int FuzzInputScript(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(AsText(data, size))};
    Tolerating<std::invalid_argument>([&] { game::ParseInputScript(in, "input.txt"); });
    return 0;
}

int FuzzDriveScript(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(AsText(data, size))};
    Tolerating<std::invalid_argument>([&] { game::ParseDriveScript(in, "script.txt"); });
    return 0;
}

}  // namespace fuzz
