#include "progress/race_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace progress::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The records of a fresh data folder; Restart() is a second run of the game on it.
class RecordsTest : public SaveTest {
protected:
    RaceRecords& Records() { return app().Service<RaceRecords>(); }
    std::string RecordsPath() const { return folder_.Path() + "/records.json"; }
    // The best time of each race in the file, in its order.
    std::vector<std::pair<int, float>> FileTimes() const {
        std::vector<std::pair<int, float>> times;
        const nlohmann::json file = nlohmann::json::parse(ReadText(RecordsPath()));
        for (const auto& r : file["races"])
            times.emplace_back(r["race"].get<int>(), r["bestTime"].get<float>());
        return times;
    }
};

struct OfferCase {
    const char* label;
    std::optional<float> before;  // race 2's record, if any
    float offered;
    bool kept;
    float after;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.label;
}

class RecordsOffer : public RecordsTest, public ::testing::WithParamInterface<OfferCase> {};

// Every finished race offers the player's time; only the first or a better one stays, and it
// stays after a restart of the game, with the slip of its run.
TEST_P(RecordsOffer, KeepsTheFirstAndEveryBetterTime) {
    const OfferCase& c = GetParam();
    Records().Offer(1, 1, 30.0f, R"({"run":"race one"})");
    if (c.before) Records().Offer(1, 2, *c.before, R"({"run":"before"})");
    EXPECT_EQ(Records().Offer(1, 2, c.offered, R"({"run":"offered"})"), c.kept);

    Restart();
    const RaceRecords::Record* record = Records().Find(1, 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestTime, c.after);
    EXPECT_EQ(nlohmann::json::parse(record->slip)["run"], c.kept ? "offered" : "before");
    EXPECT_EQ(Records().Find(1, 1)->bestTime, 30.0f);
    EXPECT_EQ(Records().Find(1, 3), nullptr);
    EXPECT_THAT(FileTimes(), ElementsAre(std::pair{1, 30.0f}, std::pair{2, c.after}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordsOffer,
    ::testing::Values(OfferCase{"First", std::nullopt, 12.5f, true, 12.5f},
                      OfferCase{"Better", 12.5f, 12.25f, true, 12.25f},
                      OfferCase{"Worse", 12.5f, 13.0f, false, 12.5f},
                      OfferCase{"Equal", 12.5f, 12.5f, false, 12.5f},
                      // Down to the last bit of the float.
                      OfferCase{"BetterByOneUlp", 12.5f, 12.499999f, true, 12.499999f}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.label; });

TEST_F(RecordsTest, NoFileMeansNoRecordsAndNothingIsWrittenUntilARaceIsFinished) {
    EXPECT_EQ(Records().Find(1, 1), nullptr);
    EXPECT_THAT(folder_.Names(), IsEmpty());
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// The records live in a file of their own: the save keeps its exact shape and content.
TEST_F(RecordsTest, TheSaveFileIsLeftAsItIs) {
    Prefs();
    const std::string save = ReadText(SavePath());
    Records().Offer(1, 1, 11.0f, "{}");
    EXPECT_EQ(ReadText(SavePath()), save);
    EXPECT_EQ(save, kDefaultSave);
    EXPECT_THAT(folder_.Names(), ElementsAre("records.json", "userPreferences.dat"));
}

struct CorruptCase {
    const char* label;
    std::string text;
    const char* reason;
};

void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.label;
}

class RecordsCorrupt : public RecordsTest, public ::testing::WithParamInterface<CorruptCase> {};

// An unusable file is kept aside with one line saying why; the records start empty, and the next
// finished race writes a fresh file.
TEST_P(RecordsCorrupt, IsMovedAsideAndTheRecordsStartEmpty) {
    const CorruptCase& c = GetParam();
    WriteText(RecordsPath(), c.text);
    EXPECT_EQ(Records().Find(1, 1), nullptr);
    const std::string line = "[Records] The records file '" + RecordsPath() + "' cannot be used (" +
                             c.reason + "); moved it to '" + RecordsPath() +
                             ".corrupt' and started without records";
    EXPECT_THAT(log_.Texts(engine::LogLevel::Error), ElementsAre(line));
    EXPECT_EQ(ReadText(RecordsPath() + ".corrupt"), c.text);
    EXPECT_THAT(folder_.Names(), ElementsAre("records.json.corrupt"));

    EXPECT_TRUE(Records().Offer(1, 1, 14.0f, "{}"));
    EXPECT_THAT(FileTimes(), ElementsAre(std::pair{1, 14.0f}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordsCorrupt,
    ::testing::Values(
        CorruptCase{"NotJson", "{\"races\": [",
                    "not valid JSON: parse error at line 1, column 12: syntax error while "
                    "parsing value - unexpected end of input; "
                    "expected '[', '{', or a literal"},
        CorruptCase{"NulByte", std::string("{\"races\":[]}\0x", 14),
                    "not valid JSON: a NUL byte at offset 12"},
        CorruptCase{"NotAnObject", "[1, 2]", "not a records file: the text is not a JSON object"},
        CorruptCase{"NoRaces", "{}", "not a records file: races is missing"},
        CorruptCase{"TimeMissing", R"({"races": [{"race": 1, "bestTime": 9}, {"race": 2}]})",
                    "not a records file: races[1].bestTime is missing"},
        CorruptCase{"TimeAText", R"({"races": [{"race": 1, "bestTime": "fast"}]})",
                    "not a records file: races[0].bestTime is not a time in seconds"},
        CorruptCase{"NegativeTime", R"({"races": [{"race": 1, "bestTime": -3}]})",
                    "not a records file: races[0].bestTime is not a time in seconds"},
        CorruptCase{"HugeRace", R"({"races": [{"race": 4294967297, "bestTime": 9}]})",
                    "not a records file: races[0].race is not a 32-bit integer"},
        CorruptCase{"StageZero", R"({"races": [{"stage": 0, "race": 1, "bestTime": 9}]})",
                    "not a records file: races[0].stage is not a stage (counted from 1)"},
        CorruptCase{"StageAText", R"({"races": [{"stage": "two", "race": 1, "bestTime": 9}]})",
                    "not a records file: races[0].stage is not a 32-bit integer"},
        CorruptCase{"SlipNotAnObject", R"({"races": [{"race": 1, "bestTime": 9, "slip": 3}]})",
                    "not a records file: races[0].slip is not an object"},
        CorruptCase{"ZeroTime", R"({"races": [{"race": 1, "bestTime": 0}]})",
                    "not a records file: races[0].bestTime is not a time in seconds"},
        // Above 0 as written, but 0 as the float a time is kept in.
        CorruptCase{"TimeBelowEveryFloat", R"({"races": [{"race": 1, "bestTime": 1e-50}]})",
                    "not a records file: races[0].bestTime is not a time in seconds"},
        // The other races' records stay in the file kept aside.
        CorruptCase{"NumberBeyondADoubleInASlip",
                    R"({"races": [{"race": 1, "bestTime": 9, "slip": {}}, {"race": 2, )"
                    R"("bestTime": 11, "slip": {"player": {"topSpeed": 1e999}}}]})",
                    "not a records file: races[1].slip.player.topSpeed is 1e999, a number too "
                    "large to read"},
        CorruptCase{"NumberBeyondADoubleAsTheTime",
                    R"({"races": [{"race": 1, "bestTime": -1e999}]})",
                    "not a records file: races[0].bestTime is -1e999, a number too large to read"},
        CorruptCase{"SlipNestedTooDeep",
                    R"({"races": [{"race": 1, "bestTime": 9, "slip": )" + std::string(60000, '[') +
                        std::string(60000, ']') + "}]}",
                    "not valid JSON: nested deeper than 64 levels at line 1, column 108"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return info.param.label; });

// The same race of two stages keeps two records. Stage 1's entries are written as they were
// before there were stages, so that a file of that time reads, and stays, as it was; another
// stage's entry names its stage.
TEST_F(RecordsTest, EachStageKeepsItsOwnRecordOfARace) {
    const std::string before =
        "{\n  \"races\": [\n    {\n      \"race\": 3,\n      "
        "\"bestTime\": 12.5,\n      \"slip\": {}\n    }\n  ]\n}\n";
    WriteText(RecordsPath(), before);
    ASSERT_NE(Records().Find(1, 3), nullptr);
    EXPECT_EQ(Records().Find(2, 3), nullptr);
    EXPECT_TRUE(Records().Offer(2, 3, 14.0f, "{}"));
    EXPECT_EQ(Records().Find(1, 3)->bestTime, 12.5f);
    EXPECT_EQ(Records().Find(2, 3)->bestTime, 14.0f);
    EXPECT_FALSE(Records().Offer(2, 3, 15.0f, "{}"));  // slower than stage 2's own
    EXPECT_TRUE(Records().Offer(1, 3, 12.0f, "{}"));   // stage 1's is beaten alone

    Restart();
    EXPECT_EQ(Records().Find(1, 3)->bestTime, 12.0f);
    EXPECT_EQ(Records().Find(2, 3)->bestTime, 14.0f);
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(ReadText(RecordsPath()));
    EXPECT_EQ(file["races"][0].dump(), R"({"race":3,"bestTime":12.0,"slip":{}})");
    EXPECT_EQ(file["races"][1].dump(), R"({"stage":2,"race":3,"bestTime":14.0,"slip":{}})");
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// A file edited by hand may list a race twice: its best time counts.
TEST_F(RecordsTest, ARaceListedTwiceKeepsItsBestTime) {
    WriteText(RecordsPath(),
              R"({"races": [{"race": 3, "bestTime": 15}, {"race": 3, "bestTime": 12.5},)"
              R"( {"race": 3, "bestTime": 14}]})");
    ASSERT_NE(Records().Find(1, 3), nullptr);
    EXPECT_EQ(Records().Find(1, 3)->bestTime, 12.5f);
    EXPECT_EQ(Records().Find(1, 3)->slip, "{}");
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// Every time the game can offer is read back as it was.
TEST_F(RecordsTest, EveryFinishingTimeWrittenIsReadBack) {
    const float times[] = {std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::min(),
                           1e-7f,
                           11.23f,
                           86400.5f,
                           std::numeric_limits<float>::max()};
    for (int race = 1; race <= static_cast<int>(std::size(times)); ++race)
        EXPECT_TRUE(Records().Offer(1, race, times[race - 1], R"({"run":1})"));
    Restart();
    for (int race = 1; race <= static_cast<int>(std::size(times)); ++race) {
        ASSERT_NE(Records().Find(1, race), nullptr) << race;
        EXPECT_EQ(Records().Find(1, race)->bestTime, times[race - 1]);
    }
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

// A time no run makes is never a record: written, it would make the whole file unusable.
TEST_F(RecordsTest, ATimeNoRunMakesIsNotOffered) {
    Records().Offer(1, 1, 12.5f, "{}");
    for (const float time :
         {0.0f, -0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(Records().Offer(1, 1, time, "{}")) << time;
        EXPECT_FALSE(Records().Offer(1, 2, time, "{}")) << time;
    }
    Restart();
    EXPECT_EQ(Records().Find(1, 1)->bestTime, 12.5f);
    EXPECT_EQ(Records().Find(1, 2), nullptr);
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

/// The process id of a child that has come and gone.
pid_t DeadProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// A game killed while writing its records left a temporary file: the next run's records remove
// it, and only it, before anything else.
TEST_F(RecordsTest, TheTemporaryFilesOfAKilledWriterAreRemovedWhenTheRecordsLoad) {
    const std::string dead = std::to_string(DeadProcessId());
    WriteText(RecordsPath(), R"({"races": [{"race": 1, "bestTime": 9}]})");
    WriteText(RecordsPath() + ".tmp." + dead + ".1", "{\"races\": [{\"ra");
    WriteText(RecordsPath() + ".tmp.1.2", "{\"races\": [{\"ra");  // its writer may be at work
    WriteText(SavePath() + ".tmp." + dead + ".1", "{\"gamePro");  // the save's, not ours
    ASSERT_NE(Records().Find(1, 1), nullptr);
    EXPECT_THAT(folder_.Names(), ElementsAre("records.json", "records.json.tmp.1.2",
                                             "userPreferences.dat.tmp." + dead + ".1"));
    EXPECT_THAT(log_.Lines(), IsEmpty());
}

TEST_F(RecordsTest, AFailedWriteIsOneLineAndTheRecordStaysInMemory) {
    WriteText(folder_ / "blocker", "a file where the data folder should be");
    app().SetDataFolder(folder_ / "blocker");
    EXPECT_TRUE(Records().Offer(1, 2, 10.0f, "{}"));
    EXPECT_EQ(Records().Find(1, 2)->bestTime, 10.0f);
    const std::vector<std::string> errors = log_.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("[Records] Could not save the records to '"));
    EXPECT_THAT(errors[0], HasSubstr("); they stay in memory"));
}

}  // namespace
}  // namespace progress::testing
