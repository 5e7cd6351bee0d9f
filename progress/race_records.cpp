/*
 * Keeps the best times in a vector backed by a JSON file. Find and Offer load the file on first
 * use, and an accepted Offer changes the vector and then writes the whole of it out again. Reading
 * goes through ParseRecordsText, whose helpers throw ShapeError with the path of the bad member;
 * the file is then set aside and the list stays empty. A failed write is logged and leaves the
 * vector as it is, so the next accepted time tries the file again.
 */
#include "progress/race_records.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/assets/json_reader.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/services/atomic_file.h"
#include "progress/utf8.h"

namespace progress {
namespace {

using nlohmann::ordered_json;
using Record = RaceRecords::Record;

constexpr std::string_view kCorruptSuffix = ".corrupt";

/// What makes a text no records file; carries the member path.
using ShapeError = engine::DataShapeError;

// No race is over the moment it starts: a time of 0 is one no run made.
bool IsFinishingTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}

constexpr std::int32_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

std::int32_t Whole(const ordered_json& value, const std::string& at, const char* name) {
    // The library counts unsigned numbers as integers too, so they are tested first. 3000000000 is
    // compared in 64 bits, fails, and falls through to the throw.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxInt32))
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= kMaxInt32)
            return static_cast<std::int32_t>(n);
    }
    throw ShapeError{at + "." + name + " is not a 32-bit integer"};
}

float BestTime(const ordered_json& value, const std::string& at) {
    if (value.is_number()) {
        const double seconds = value.get<double>();
        // Narrowing comes before the test: 1e-60 is above 0 as a double but becomes 0 as a float,
        // and is refused.
        const auto time = static_cast<float>(seconds);
        if (IsFinishingTime(time)) return time;
    }
    throw ShapeError{at + ".bestTime is not a time in seconds"};
}

Record ReadRecord(const ordered_json& value, const std::string& at) {
    if (!value.is_object()) throw ShapeError{at + " is not an object"};
    Record record;
    if (auto stage = value.find("stage"); stage != value.end()) {
        record.stage = Whole(*stage, at, "stage");
        if (record.stage < 1) throw ShapeError{at + ".stage is not a stage (counted from 1)"};
    }
    record.race = Whole(engine::DataMember(value, "race", at), at, "race");
    record.bestTime = BestTime(engine::DataMember(value, "bestTime", at), at);
    record.slip = "{}";
    if (auto slip = value.find("slip"); slip != value.end()) {
        if (!slip->is_object()) throw ShapeError{at + ".slip is not an object"};
        // ordered_json keeps the members in the order of the file, so rewriting the records does
        // not shuffle a slip.
        record.slip = slip->dump();
    }
    return record;
}

/// Keeps an unusable records file aside and says so.
void SetAside(const std::string& path, const std::string& reason) {
    std::string error;
    const std::optional<std::string> moved = engine::MoveAside(path, kCorruptSuffix, &error);
    std::string line = "[Records] The records file ";
    line.append(QuotedPath(path)).append(" cannot be used (").append(PrintableText(reason));
    if (moved)
        line.append("); moved it to ")
            .append(QuotedPath(*moved))
            .append(" and started without records");
    else
        line.append(") and could not be moved aside (")
            .append(PrintableText(error))
            .append("); started without records");
    engine::Log::Error(line);
}

}  // namespace

std::string ToRecordsText(const std::vector<Record>& records) {
    ordered_json races = ordered_json::array();
    for (const Record& record : records) {
        ordered_json entry;
        // Stage 1's entries read as they did before there were stages.
        if (record.stage != 1) entry["stage"] = record.stage;
        entry["race"] = record.race;
        // The float's own shortest digits, not those of its widening to double.
        entry["bestTime"] = std::stod(engine::FormatShortest(record.bestTime));
        // Parsing the slip nests it as an object instead of a quoted string. Text that is not JSON
        // throws here, which Write catches.
        entry["slip"] = ordered_json::parse(record.slip.empty() ? "{}" : record.slip);
        races.push_back(std::move(entry));
    }
    ordered_json root;
    root["races"] = std::move(races);
    return root.dump(2) + "\n";
}

bool ParseRecordsText(std::string_view text, std::vector<Record>& out, std::string* error) {
    return engine::ReadDataText(text, "records", error, [&] {
        const ordered_json root = engine::ParseJson<ordered_json>(text);
        if (!root.is_object()) throw ShapeError{"the text is not a JSON object"};
        const ordered_json& races = engine::DataMember(root, "races", "");
        if (!races.is_array()) throw ShapeError{"races is not an array"};
        std::vector<Record> records;
        for (size_t i = 0; i < races.size(); ++i) {
            Record record = ReadRecord(races[i], "races[" + std::to_string(i) + "]");
            Record* same = nullptr;
            // A repeated race keeps the place of its first entry: 12.5 and then 11.9 leave one
            // record at 11.9. On equal times the earlier entry stays, slip included.
            for (Record& kept : records)
                if (kept.stage == record.stage && kept.race == record.race) same = &kept;
            if (!same)
                records.push_back(std::move(record));
            else if (record.bestTime < same->bestTime)
                *same = std::move(record);
        }
        // Reached only when each entry has been read, so a throw part way leaves out as it was.
        out = std::move(records);
    });
}

std::string RaceRecords::Path() const {
    std::string path = app_.DataFolder();
    path.append(kFileName);
    return path;
}

// The pointer goes into records_: an Offer that adds a record may move the vector's contents and
// leave it dangling, so it should not be kept.
const Record* RaceRecords::Find(std::int32_t stage, std::int32_t race) {
    LoadOnce();
    for (const Record& record : records_)
        if (record.stage == stage && record.race == race) return &record;
    return nullptr;
}

bool RaceRecords::Offer(std::int32_t stage, std::int32_t race, float time, std::string slip) {
    // Written, it would make the whole file unusable.
    if (!IsFinishingTime(time)) return false;
    // Loading must come before the search. Otherwise a slower time would pass for a first record,
    // and the rewrite would drop what the file held.
    LoadOnce();
    Record* record = nullptr;
    for (Record& kept : records_)
        if (kept.stage == stage && kept.race == race) record = &kept;
    // An equal time loses, so the slip kept is that of the first run to reach it: 11.23 offered
    // twice gives true, then false.
    if (record && !(time < record->bestTime)) return false;
    if (!record) record = &records_.emplace_back();
    record->stage = stage;
    record->race = race;
    record->bestTime = time;
    record->slip = std::move(slip);
    // The outcome of the write is not passed on: true means that the record is held in memory,
    // even when the file could not be written.
    Write();
    return true;
}

void RaceRecords::LoadOnce() {
    if (loaded_) return;
    if (!app_.DataInMemory()) Load();
    // Only now: records that failed to load must not be written over by the next race's one.
    loaded_ = true;
}

void RaceRecords::Load() {
    const std::string path = Path();
    // Comes before the existence test, so that leftovers of a first write that never finished go
    // even when there is no records file yet.
    engine::RemoveLeftoverTemporaryFiles(path);
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing counts as present. Only a clear
    // not_found returns quietly; other failures go on to the read.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return;  // no race finished yet
    std::string text;
    std::string error;
    // A failed read skips the parse, so error holds the reason of the step that failed.
    if (!engine::ReadWholeFile(path, &text, &error, kMaxFileBytes) ||
        !ParseRecordsText(text, records_, &error))
        SetAside(path, error);
}

void RaceRecords::Write() const {
    if (app_.DataInMemory()) return;
    const std::string path = Path();
    std::string error;
    try {
        if (engine::WriteFileAtomically(path, ToRecordsText(records_), &error)) return;
    } catch (const std::exception& e) {  // a slip that is no JSON, or out of memory
        error = e.what();
    }
    std::string line = "[Records] Could not save the records to ";
    line.append(QuotedPath(path))
        .append(" (")
        .append(PrintableText(error))
        .append("); they stay in memory");
    engine::Log::Error(line);
}

}  // namespace progress
