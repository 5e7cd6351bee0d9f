/*
 * Checks that race records survive whatever records.json holds. The input is written to a data
 * folder and parsed here for the expected records; then a fresh headless app reads the file and is
 * offered one more time. An unusable file must be set aside unchanged and a usable one left in
 * place, and after the offer each expected record must be found both in memory and on disk. A
 * broken expectation is thrown as a FuzzFault.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/services/atomic_file.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "progress/race_records.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using Record = progress::RaceRecords::Record;

// A failed read throws instead of giving empty text, which could be mistaken for a file's real
// content.
std::string ReadFile(const fs::path& path) {
    std::string text;
    std::string error;
    if (!engine::ReadWholeFile(path.string(), &text, &error)) throw FuzzFault(error);
    return text;
}

// A null a counts as a mismatch, so the result of a lookup can be passed straight in. Times are
// compared exactly, without a tolerance.
bool SameRecord(const Record* a, const Record& b) {
    return a && a->stage == b.stage && a->race == b.race && a->bestTime == b.bestTime &&
           a->slip == b.slip;
}

// The records in a text, read as the app reads its file; those of an unusable text are none.
std::vector<Record> RecordsIn(std::string_view text, bool* usable) {
    std::vector<Record> records;
    *usable = text.size() <= progress::RaceRecords::kMaxFileBytes &&
              progress::ParseRecordsText(text, records, nullptr);
    // Drops whatever was parsed before the failure, so that an unusable text expects no records.
    if (!*usable) records.clear();
    return records;
}

// Finds the lowest race number from 1 up that has no record in stage 1: with races 1, 2 and 4
// taken it returns 3. The list is finite, so a gap always turns up.
std::int32_t FreeRace(const std::vector<Record>& records) {
    for (std::int32_t race = 1;; ++race) {
        bool taken = false;
        for (const Record& record : records)
            taken = taken || (record.stage == 1 && record.race == race);
        if (!taken) return race;
    }
}

}  // namespace

int FuzzRecordsFile(const uint8_t* data, size_t size) {
    const fs::path folder = fs::path(ScratchFolder()) / "data";
    // Clears what the previous input left, since an old set-aside copy would be counted as this
    // one's.
    fs::remove_all(folder);
    const std::string_view input = AsText(data, size);
    const fs::path file = WriteScratchFile("data/records.json", input);
    bool usable = false;
    std::vector<Record> expected = RecordsIn(input, &usable);

    const engine::LogCapture log;  // an unusable file is logged: keep it off the terminal
    engine::HeadlessDriver driver;
    driver.GetApp().SetDataFolder(folder.string());
    progress::RaceRecords& records = driver.GetApp().Service<progress::RaceRecords>();
    // The lookup comes before the folder is searched, so the app has had to read the file by then.
    // With no expected record, race 1 of stage 1 is asked for and the answer goes unused.
    const Record* first = expected.empty()
                              ? records.Find(1, 1)
                              : records.Find(expected.front().stage, expected.front().race);
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with("records.json.corrupt")) continue;
        if (ReadFile(entry.path()) != input)
            throw FuzzFault("the records file set aside differs from the one read");
        setAside = true;
    }
    // Exactly one of the two must hold, so equal flags are a fault: both true means a good file
    // was moved away, both false that a bad one was not kept.
    if (setAside == usable)
        throw FuzzFault(usable ? "a usable records file was set aside"
                               : "an unusable records file was not kept aside");
    if (!expected.empty() && !SameRecord(first, expected.front()))
        throw FuzzFault("a record of the file reads otherwise");

    // The race has no record yet, so its first time must be accepted. 10.5 is exact in binary,
    // which suits the exact comparison, and the quotes in slip test that such text survives the
    // file.
    const Record offered{.race = FreeRace(expected), .bestTime = 10.5f, .slip = R"({"fuzz":1})"};
    if (!records.Offer(offered.stage, offered.race, offered.bestTime, offered.slip))
        throw FuzzFault("the first time of a race did not become its record");
    expected.push_back(offered);
    bool written = false;
    // Read right after the offer while the app still runs, so the record must be on disk by the
    // time Offer returns.
    const std::vector<Record> after = RecordsIn(ReadFile(file), &written);
    if (!written) throw FuzzFault("the records written cannot be read back");
    if (after.size() != expected.size()) throw FuzzFault("the records written lost a record");
    for (const Record& record : expected) {
        if (!SameRecord(records.Find(record.stage, record.race), record))
            throw FuzzFault("a record was lost from memory when a new one was offered");
        const Record* kept = nullptr;
        for (const Record& read : after)
            if (read.stage == record.stage && read.race == record.race) kept = &read;
        if (!SameRecord(kept, record))
            throw FuzzFault("a record was lost from the file when a new one was offered");
    }
    return 0;
}

}  // namespace fuzz
