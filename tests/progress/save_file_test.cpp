/*
 * Checks the conversion between PlayerData and the save's JSON text in both directions, on strings
 * alone, without an app or a folder. What ToSaveFileText writes is compared with exact text, so a
 * change in member order, spacing or number form fails here. ParseSaveFileText is given text
 * written by hand and must return either the data or std::nullopt with a reason in its error
 * string. Two tables carry most of the parsing cases: numbers that count as integers, and texts
 * that are refused, each with its full message.
 */
#include "progress/save_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/param_name.h"

namespace progress::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using State = LevelRaceState;

// Spelled out by hand instead of built with ToSaveFileText, so that it can catch a change in the
// format. kDefaultSave in save_fixture.h holds the same text, and the two must be changed
// together.
const std::string kDefaultText =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":2},)"
    R"({"stage_id":1,"race_id":2,"state":1},{"stage_id":1,"race_id":3,"state":1},)"
    R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
    R"({"stage_id":1,"race_id":6,"state":1}]}})";

// Puts the given text between the array's brackets unchecked, so callers supply the commas
// themselves and can pass broken elements, such as a bare 7.
std::string WithLevels(const std::string& levels) {
    return R"({"gameProgress":{"levelsData":[)" + levels + "]}}";
}

TEST(SaveFileText, TheDefaultProgressIsCompactInFieldOrder) {
    EXPECT_EQ(ToSaveFileText(PlayerData()), kDefaultText);
}

TEST(SaveFileText, StatesAreWrittenAsIntegersWhateverTheirValue) {
    PlayerData data;
    // Negative ids, both ends of the 32-bit range and a state with no name must all come out as
    // plain numbers, neither clamped nor replaced.
    data.gameProgress.levelsData = {{1, 9, State::None},
                                    {-3, std::numeric_limits<std::int32_t>::min(),
                                     static_cast<State>(std::numeric_limits<std::int32_t>::max())}};
    EXPECT_EQ(ToSaveFileText(data),
              WithLevels(R"({"stage_id":1,"race_id":9,"state":0},)"
                         R"({"stage_id":-3,"race_id":-2147483648,"state":2147483647})"));
    // Writing an empty list works, but the parser refuses that text, as the "NoRace" case shows,
    // so this output cannot be read back.
    data.gameProgress.levelsData.clear();
    EXPECT_EQ(ToSaveFileText(data), R"({"gameProgress":{"levelsData":[]}})");
}

TEST(SaveFileText, ReadsWhatItWrites) {
    PlayerData data;
    // Moves the data away from the defaults, so a parser that ignored the text and returned
    // PlayerData() would fail.
    data.gameProgress.OnLevelCompleted(1);
    std::string error;
    EXPECT_EQ(ParseSaveFileText(ToSaveFileText(data), &error), data) << error;
}

TEST(SaveFileText, KeepsTheFileOrderAndAnyIntegerState) {
    std::string error;
    // Race 6 of stage 1 appears twice, with states 3 and 2147483647. Both entries must survive in
    // their places: the parser does not sort, merge duplicates or limit states to the named ones.
    const auto data = ParseSaveFileText(
        WithLevels(R"({"stage_id":1,"race_id":6,"state":3},{"stage_id":2,"race_id":1,"state":-7},)"
                   R"({"stage_id":1,"race_id":6,"state":2147483647},)"
                   R"({"stage_id":1,"race_id":2,"state":-2147483648})"),
        &error);
    ASSERT_TRUE(data) << error;
    EXPECT_THAT(
        data->gameProgress.levelsData,
        ElementsAre(LevelData{1, 6, State::Completed}, LevelData{2, 1, static_cast<State>(-7)},
                    LevelData{1, 6, static_cast<State>(2147483647)},
                    LevelData{1, 2, static_cast<State>(-2147483648)}));
}

TEST(SaveFileText, MatchesMembersByNameAndIgnoresExtraOnes) {
    std::string error;
    // Unknown members sit at all three levels, and the known ones of the race are in another order
    // than the writer's. The single race must also stay single, with no others filled in from the
    // defaults.
    const auto data = ParseSaveFileText(R"( {"version": 4, "gameProgress": {"levelsData": [
        {"state": 3, "note": "edited", "race_id": 2, "stage_id": 1}], "coins": 10}} )",
                                        &error);
    ASSERT_TRUE(data) << error;
    EXPECT_THAT(data->gameProgress.levelsData, ElementsAre(LevelData{1, 2, State::Completed}));
}

struct WholeNumber {
    const char* text;
    std::int32_t value;

    friend void PrintTo(const WholeNumber& c, std::ostream* out) { *out << c.text; }
};

class SaveFileTextTakesWholeNumbers : public ::testing::TestWithParam<WholeNumber> {};

// JSON has one kind of number: however a whole one is written, it is that integer.
TEST_P(SaveFileTextTakesWholeNumbers, AsIntegers) {
    // Kept as text and pasted into the JSON as written, because turning it into a number first
    // would lose the form under test, such as "2.0" or "1E1". It fills both an id and the state,
    // so both kinds of member are covered.
    const std::string number = GetParam().text;
    std::string error;
    const auto data = ParseSaveFileText(
        WithLevels(R"({"stage_id":)" + number + R"(,"race_id":1,"state":)" + number + "}"), &error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->gameProgress.levelsData.size(), 1u);
    EXPECT_EQ(data->gameProgress.levelsData[0].stage_id, GetParam().value);
    EXPECT_EQ(data->gameProgress.levelsData[0].state, static_cast<State>(GetParam().value));
}

// The value decides, not the spelling: "0.5e1" has a fraction but equals 5, and "-0.0" is 0. The
// last two are the ends of the 32-bit range; one step above, 2147483648.0, is among the refused
// texts below.
INSTANTIATE_TEST_SUITE_P(
    Numbers, SaveFileTextTakesWholeNumbers,
    ::testing::Values(WholeNumber{"2.0", 2}, WholeNumber{"-7.00", -7}, WholeNumber{"3e0", 3},
                      WholeNumber{"1E1", 10}, WholeNumber{"0.5e1", 5}, WholeNumber{"-0.0", 0},
                      WholeNumber{"2147483647.0", 2147483647},
                      WholeNumber{"-2147483648.0", std::numeric_limits<std::int32_t>::min()}),
    redline_testing::PrintedName());

struct BadText {
    const char* name;
    std::string text;
    // The complete message, compared for equality, so a change in the parser's wording must be
    // made here too.
    std::string error;

    friend void PrintTo(const BadText& c, std::ostream* out) { *out << c.name; }
};

class SaveFileTextRejects : public ::testing::TestWithParam<BadText> {};

TEST_P(SaveFileTextRejects, WithTheReason) {
    std::string error;
    EXPECT_EQ(ParseSaveFileText(GetParam().text, &error), std::nullopt);
    EXPECT_EQ(error, GetParam().error);
}

// A good race with its comma, placed before a bad one so that the fault is at index 1. The
// messages then have to say levelsData[1], which a parser that always named index 0 would get
// wrong.
const std::string kLevel1 = R"({"stage_id":1,"race_id":1,"state":2},)";

// The cases go from the outermost value inwards, and each message names the path to the fault. A
// fraction is refused, not cut: 2.5 does not become 2. 18446744073709551615 is the largest
// unsigned 64-bit number and would turn into -1 if it were simply narrowed to 32 bits. Numbers
// beyond a double, such as 1e999, are quoted as written, and are reported even deep inside a
// stage_id that is itself of the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Shape, SaveFileTextRejects,
    ::testing::Values(
        BadText{"NotAnObject", "[1,2]", "not a save file: the text is not a JSON object"},
        BadText{"NoGameProgress", R"({"levelsData":[]})",
                "not a save file: gameProgress is missing"},
        BadText{"GameProgressNull", R"({"gameProgress":null})",
                "not a save file: gameProgress is not an object"},
        BadText{"NoLevelsData", R"({"gameProgress":{}})",
                "not a save file: gameProgress.levelsData is missing"},
        BadText{"LevelsDataObject", R"({"gameProgress":{"levelsData":{}}})",
                "not a save file: gameProgress.levelsData is not an array"},
        BadText{"NoRace", R"({"gameProgress":{"levelsData":[]}})",
                "not a save file: gameProgress.levelsData has no race"},
        BadText{"LevelNotObject", WithLevels(kLevel1 + "7"),
                "not a save file: gameProgress.levelsData[1] is not an object"},
        BadText{"NoRaceId", WithLevels(kLevel1 + R"({"stage_id":1,"state":1})"),
                "not a save file: gameProgress.levelsData[1].race_id is missing"},
        BadText{"FloatState", WithLevels(R"({"stage_id":1,"race_id":1,"state":2.5})"),
                "not a save file: gameProgress.levelsData[0].state is 2.5, not a 32-bit integer"},
        BadText{"WholeFloatAboveInt32",
                WithLevels(R"({"stage_id":1,"race_id":1,"state":2147483648.0})"),
                "not a save file: gameProgress.levelsData[0].state is 2147483648.0, not a 32-bit "
                "integer"},
        BadText{"NumberBeyondADouble",
                WithLevels(kLevel1 + R"({"stage_id":1,"race_id":2,"state":-1e999})"),
                "not a save file: gameProgress.levelsData[1].state is -1e999, a number too large "
                "to read"},
        BadText{"NumberBeyondADoubleDeepInLists",
                WithLevels(kLevel1 + R"({"race_id":2,"stage_id":[0,{"x":[1,2e400]}],"state":1})"),
                "not a save file: gameProgress.levelsData[1].stage_id[1].x[1] is 2e400, a number "
                "too large to read"},
        BadText{"NumberBeyondADoubleAlone", "1e999",
                "not a save file: the text is 1e999, a number too large to read"},
        BadText{"StateAboveInt32", WithLevels(R"({"stage_id":1,"race_id":1,"state":2147483648})"),
                "not a save file: gameProgress.levelsData[0].state is 2147483648, not a 32-bit "
                "integer"},
        BadText{"StateBelowInt32", WithLevels(R"({"stage_id":1,"race_id":1,"state":-2147483649})"),
                "not a save file: gameProgress.levelsData[0].state is -2147483649, not a 32-bit "
                "integer"},
        BadText{"HugeRaceId",
                WithLevels(R"({"stage_id":1,"race_id":18446744073709551615,"state":1})"),
                "not a save file: gameProgress.levelsData[0].race_id is 18446744073709551615, "
                "not a 32-bit integer"},
        BadText{"StateName", WithLevels(R"({"stage_id":1,"race_id":1,"state":"Unlocked"})"),
                "not a save file: gameProgress.levelsData[0].state is a string, not a 32-bit "
                "integer"},
        BadText{"BoolStage", WithLevels(R"({"stage_id":true,"race_id":1,"state":1})"),
                "not a save file: gameProgress.levelsData[0].stage_id is true, not a 32-bit "
                "integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileText, RejectsTextThatIsNotJson) {
    // Empty text, text cut off at three points, the last one brace short of whole, and a whole
    // save with one character too many.
    const std::vector<std::string> texts = {"", "{", "{\"gameProgress\":", kDefaultText + "x",
                                            kDefaultText.substr(0, kDefaultText.size() - 1)};
    for (const std::string& text : texts) {
        std::string error;
        EXPECT_EQ(ParseSaveFileText(text, &error), std::nullopt) << text;
        // Only the start is compared, since the column and the parser's explanation differ from
        // text to text.
        EXPECT_THAT(error, StartsWith("not valid JSON: parse error at line 1, column ")) << text;
    }
    std::string error;
    // The length 5 is needed because a string built from the literal alone would end at the NUL
    // and be empty. The text before the NUL is a whole valid save, so the parser must look past
    // it, and the offset it reports is that save's length.
    EXPECT_EQ(ParseSaveFileText(kDefaultText + std::string("\0junk", 5), &error), std::nullopt);
    EXPECT_EQ(error, "not valid JSON: a NUL byte at offset " + std::to_string(kDefaultText.size()));
}

}  // namespace
}  // namespace progress::testing
