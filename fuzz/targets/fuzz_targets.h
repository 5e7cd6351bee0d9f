#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The fuzz targets: each hands one input to a parser of outside data the way the game does and
// returns 0. A parser's own error (its exception or its "no" answer) is the clean outcome and is
// swallowed; anything else escapes: a crash, a sanitizer report, a stray exception or a FuzzFault.
// The same functions serve libFuzzer (fuzz/fuzzer_main.cpp) and the corpus replay test.

namespace fuzz {

/// stages.json: the stages, their races and their scenes.
int FuzzStage(const uint8_t* data, size_t size);
/// shared.json: the shared events, variables and slots.
int FuzzSharedAssets(const uint8_t* data, size_t size);
/// drivetrains/NAME.json.
int FuzzDrivetrain(const uint8_t* data, size_t size);
/// ai/settings/NAME.json.
int FuzzAISettings(const uint8_t* data, size_t size);
/// cars.json, on the car looks and the authored drivetrains.
int FuzzPlayerCars(const uint8_t* data, size_t size);
/// ai/setups.json, on the authored drivetrains, driver settings and car looks.
int FuzzAISetups(const uint8_t* data, size_t size);
/// quests/NAME.json, on every authored asset loaded before the quests.
int FuzzQuests(const uint8_t* data, size_t size);
/// dialogue/dialogue.json, on every authored asset loaded before it.
int FuzzDialogueAssets(const uint8_t* data, size_t size);
/// dialogue/graphs/NAME.json: a node graph of dialogue nodes, on every other authored asset.
int FuzzDialogueGraph(const uint8_t* data, size_t size);
/// The save file's text, already read (and decrypted, were it encrypted).
int FuzzSaveText(const uint8_t* data, size_t size);
/// The save file on disk, read by the save singleton of a fresh app; no save may be lost.
int FuzzSaveFile(const uint8_t* data, size_t size);
/// Base64 cipher text decrypted with the game's DES key.
int FuzzDesBase64(const uint8_t* data, size_t size);
/// An --input file of the whole game.
int FuzzInputScript(const uint8_t* data, size_t size);
/// A --script file of a headless race.
int FuzzDriveScript(const uint8_t* data, size_t size);
/// A replay file's bytes (redline replay FILE).
int FuzzReplayFile(const uint8_t* data, size_t size);
/// A replay file's bytes, decoded and then played a few frames in a headless app.
int FuzzReplayPlay(const uint8_t* data, size_t size);
/// records.json on disk, read and then offered a new time by the records of a fresh app.
int FuzzRecordsFile(const uint8_t* data, size_t size);

struct FuzzTarget {
    std::string_view name;  ///< also the folder of its inputs under tests/fuzz_corpus
    int (*entry)(const uint8_t* data, size_t size);
};

/// Every target, by name.
std::span<const FuzzTarget> FuzzTargets();
/// The target of that name, or nullptr.
const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace fuzz
