#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "career/upgrade_levels.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"

namespace game {

/// One pointer input as the dispatch got it, placed by the element it landed on, so that it lands
/// there again whatever the window's size.
struct ReplayInput {
    uint32_t frame = 1;  // the race's frame that dispatched it, from 1
    engine::EventSystem::InputKind kind = engine::EventSystem::InputKind::Down;
    uint32_t target = 0;  // 0: the screen; otherwise 1 + an index into Replay::targets
    // Where on the target (or the screen), across and down, 0 to 65535 for 0 to 1 of its size.
    uint16_t u = 0;
    uint16_t v = 0;

    friend bool operator==(const ReplayInput&, const ReplayInput&) = default;
};

/// A recorded race: what it starts from and everything that happened to it from outside, with a
/// hash of its state after every frame. Everything else follows from these.
struct Replay {
    /// 2: the race waits for the hint card and an advert, so the start is recorded. 3: the file
    /// names the race's stage; a version 2 file is a race of stage 1. 4: the file keeps the
    /// upgrades the player's car had; an older file is a race of the stock car.
    static constexpr uint8_t kVersion = 4;
    /// The oldest version still read.
    static constexpr uint8_t kOldestVersion = 2;
    /// The recorder ends a race's recording there, so no file holds more.
    static constexpr size_t kMaxFrames = 36000;
    using DataHash = std::array<uint8_t, 32>;

    DataHash dataHash{};          // of the authored data it was recorded with (AuthoredDataHash)
    uint64_t seed = 0;            // the shared generator's seed, and the draws taken from it before
    uint64_t draws = 0;           // the race's scene was built
    int32_t stage = 1;            // the stage whose gameplay scene was built
    int32_t race = 1;             // _currentRaceId when the scene was built
    engine::Time::Clocks clocks;  // the app's clocks when the scene was built
    int32_t screenWidth = 0;      // the screen when the scene was built, in pixels
    int32_t screenHeight = 0;
    bool startCard = true;  // the hint card was up when the scene was built (the player had no win)
    bool advertUp = false;  // an interstitial advert was on screen then
    career::UpgradeLevels upgrades;    // of the player's car, as its career had them then
    std::vector<float> frameTimes;     // each frame's unscaled time, in seconds
    std::vector<uint32_t> hashes;      // the race's state after each frame (RaceStateHash)
    std::vector<std::string> targets;  // names of the elements inputs landed on
    std::vector<ReplayInput> inputs;   // in the order dispatched

    size_t Frames() const { return frameTimes.size(); }
    friend bool operator==(const Replay&, const Replay&) = default;
};

/// A file that is no usable replay; what() is one line naming the file and the fault.
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Larger files are refused before they are read: a long race takes a few hundred kilobytes, and
/// the most frames, names and inputs a file may hold fit in less.
inline constexpr size_t kMaxReplayBytes = 11u << 20;

/// The file's bytes (format: README.md, "Replays").
std::string EncodeReplay(const Replay& replay);
/// Reads the bytes of a replay file; name is the file's name for the messages. Throws
/// ReplayError for anything but a well-formed replay of a version from kOldestVersion to
/// kVersion.
Replay DecodeReplay(std::string_view bytes, const std::string& name);

/// Reads and decodes a file; throws ReplayError naming it.
Replay ReadReplayFile(const std::string& path);
/// Writes the file atomically, making its folder when missing; false with the reason in error.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string* error);

}  // namespace game
