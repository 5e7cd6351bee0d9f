#pragma once

#include <string>

#include "game/replay/replay.h"

namespace game {

/// SHA-256 over the authored data under root, the assets folder: every .json file of it and its
/// folders, in the order of their paths relative to root, each as its path, its length and its
/// bytes. The same files give the same hash on every machine, whatever the folder is called.
/// Throws ReplayError naming a file that cannot be read.
Replay::DataHash AuthoredDataHash(const std::string& root);

/// The first bytes of a hash in hexadecimal, for messages.
std::string ShortHash(const Replay::DataHash& hash);

}  // namespace game
