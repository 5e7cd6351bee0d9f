#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app_service.h"

namespace engine {
class App;
}  // namespace engine

namespace progress {

/// The player's best finishing time of each race of each stage, won or lost, with the time slip of
/// that run, kept in records.json in the app's data folder. Apart from the save file, whose shape
/// is fixed:
///     {"races": [{"race": 1, "bestTime": 11.23, "slip": {...}},
///                {"stage": 2, "race": 1, "bestTime": 12.5, "slip": {...}}, ...]}
/// An entry without "stage" is stage 1's, as every entry of a file from before there were stages.
/// The file is read on first use, when the temporary files of writers killed mid-write are
/// removed; an unusable one is moved aside as records.json.corrupt (one error line) and the
/// records start empty. Every change rewrites the file atomically. An app that
/// keeps its data in memory reads and writes no file.
class RaceRecords : public engine::AppService {
public:
    /// Appended to the data folder as text, like the save file's name.
    static constexpr std::string_view kFileName = "/records.json";
    /// Records files larger than this are not read (six races take a few kilobytes).
    static constexpr std::size_t kMaxFileBytes = 1 << 22;

    struct Record {
        std::int32_t race = 0;
        float bestTime = 0.0f;
        /// The run's slip as the JSON text of an object; "{}" when none was kept.
        std::string slip;
        std::int32_t stage = 1;
    };

    explicit RaceRecords(engine::App& app) : app_(app) {}

    /// The record of a race of a stage, or nullptr when it has none.
    const Record* Find(std::int32_t stage, std::int32_t race);
    /// Offers a finishing time and the slip of its run (the JSON text of an object). It becomes
    /// the race's record, and the file is rewritten, when the race has none or it is faster than
    /// the record; an equal or slower time changes nothing, nor does one that is not finite and
    /// above 0. True when it became the record.
    bool Offer(std::int32_t stage, std::int32_t race, float time, std::string slip);
    /// The data folder followed by kFileName.
    std::string Path() const;

private:
    void LoadOnce();
    void Load();
    void Write() const;

    engine::App& app_;
    bool loaded_ = false;
    std::vector<Record> records_;
};

/// The file's text of records, in their order.
std::string ToRecordsText(const std::vector<RaceRecords::Record>& records);
/// Reads the file's text: false, with what is wrong in error ("not valid JSON: ...", "not a
/// records file: races[1].bestTime is missing"), when it cannot be used: also for a text nested
/// deeper than engine::kMaxJsonDepth, a best time that is not above 0 or a stage below 1. A race
/// of a stage listed twice keeps its best time.
bool ParseRecordsText(std::string_view text, std::vector<RaceRecords::Record>& out,
                      std::string* error);

}  // namespace progress
