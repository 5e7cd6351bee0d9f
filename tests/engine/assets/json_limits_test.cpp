// The bounds on JSON read from outside the program: nesting depth, file size, and the place of a
// number too large to read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/assets/json_reader.h"
#include "tests/param_name.h"

namespace engine {
namespace {

// levels arrays, one inside the other.
std::string Arrays(int levels) {
    return std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']');
}

// What parsing the text gives: "" when it parses, else the refusal's words.
template <class Json>
std::string ParseOutcome(const std::string& text) {
    try {
        ParseJson<Json>(text);
        return "";
    } catch (const JsonTooDeep& e) {
        return std::string("too deep: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        return "library: " + WithoutJsonExceptionId(e.what());
    }
}

struct DepthCase {
    const char* name;
    std::string text;
    std::string outcome;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

// Past the limit the text is refused with where the level too many opens; up to it, and for
// whatever only looks like nesting, it parses as before.
TEST_P(JsonDepthTest, RefusesNestingBeyondTheLimitAndNamesWhereItStarts) {
    EXPECT_EQ(ParseOutcome<nlohmann::json>(GetParam().text), GetParam().outcome);
    EXPECT_EQ(ParseOutcome<nlohmann::ordered_json>(GetParam().text), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonDepthTest,
    ::testing::Values(
        DepthCase{"AtTheLimit", Arrays(64), ""},
        DepthCase{"OneBeyond", Arrays(65),
                  "too deep: nested deeper than 64 levels at line 1, column 65"},
        DepthCase{"SixtyThousandLevels", Arrays(60000),
                  "too deep: nested deeper than 64 levels at line 1, column 65"},
        // Levels count along one branch, not over the whole text.
        DepthCase{"SiblingsAtTheLimit", "[" + Arrays(63) + ", " + Arrays(63) + "]", ""},
        DepthCase{"ObjectsCountLikeArrays",
                  "{\"a\": 1,\n \"b\": [{\"c\": \"x\"},\n  " + Arrays(63) + "]}",
                  "too deep: nested deeper than 64 levels at line 3, column 65"},
        // Brackets and escaped quotes inside strings are text.
        DepthCase{"BracketsInStrings", "[\"[[{\\\"[\", {\"]]\": " + Arrays(62) + "}]", ""},
        DepthCase{"BracketsInStringsBeforeTheDeepPart",
                  "[\"[[{\\\"[\", {\"]]\": " + Arrays(63) + "}]",
                  "too deep: nested deeper than 64 levels at line 1, column 81"},
        // The first fault in the text is the one told.
        DepthCase{"ASyntaxErrorFirst", "[1 2 " + Arrays(100) + "]",
                  "library: parse error at line 1, column 4: syntax error while parsing array - "
                  "unexpected number literal; expected ']'"},
        DepthCase{"AnOverflowFirst", "[1e999, " + Arrays(100) + "]",
                  "library: number overflow parsing '1e999'"}),
    redline_testing::PrintedName());

struct StopCase {
    const char* text;
    const char* memberPath;
    const char* jsonPath;
    const char* told;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.told;
}

class JsonStopTest : public ::testing::TestWithParam<StopCase> {};

// The library names the number it cannot read, never its place; the walk finds it, in both
// ways of writing a place.
TEST_P(JsonStopTest, ANumberTooLargeToReadIsNamedByItsPlace) {
    const StopCase& c = GetParam();
    const JsonStop stop = FindJsonStop(c.text);
    EXPECT_EQ(stop.memberPath, c.memberPath);
    EXPECT_EQ(stop.jsonPath, c.jsonPath);
    EXPECT_EQ(NumberTooLargeToRead(c.text), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonStopTest,
    ::testing::Values(
        StopCase{"1e999", "", "$", "the text is 1e999, a number too large to read"},
        StopCase{
            R"({"races": [{"race": 1, "bestTime": 9, "slip": {"player": {"topSpeed": 1e999}}}]})",
            "races[0].slip.player.topSpeed", "$.races[0].slip.player.topSpeed",
            "races[0].slip.player.topSpeed is 1e999, a number too large to read"},
        // Elements read and closed before it still count.
        StopCase{R"({"a": [[1, 2], {"b": [3]}, -1e999]})", "a[2]", "$.a[2]",
                 "a[2] is -1e999, a number too large to read"},
        StopCase{R"({"odd key": [0, 2e308]})", "odd key[1]", "$[\"odd key\"][1]",
                 "odd key[1] is 2e308, a number too large to read"}),
    redline_testing::PrintedName());

// A folder of the test's own: cases run side by side in processes of their own.
class JsonFileTest : public ::testing::Test {
protected:
    JsonFileTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("redline_json_limits_test_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~JsonFileTest() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = (dir_ / name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Refusal(const std::string& file) {
        try {
            ReadJsonFile(file);
            return "";
        } catch (const AssetError& e) {
            return e.what();
        }
    }

    std::filesystem::path dir_;
};

TEST_F(JsonFileTest, AnAuthoredFileNestedTooDeepIsOneLine) {
    const std::string file = Write("deep.json", "{\"a\": " + Arrays(70) + "}");
    EXPECT_EQ(Refusal(file),
              file + ": $: not valid JSON: nested deeper than 64 levels at line 1, column 70");
}

// A file past the limit is refused from its size, one that tells none (a device) while read.
TEST_F(JsonFileTest, AnAuthoredFileLargerThanTheLimitIsRefused) {
    const std::string kTooLarge =
        ": $: larger than 1048576 bytes, the most an authored file may hold";
    const std::string atLimit =
        Write("at_limit.json", std::string(kMaxJsonFileBytes - 2, ' ') + "{}");
    EXPECT_EQ(Refusal(atLimit), "");
    const std::string beyond = Write("beyond.json", std::string(kMaxJsonFileBytes - 1, ' ') + "{}");
    EXPECT_EQ(Refusal(beyond), beyond + kTooLarge);
    EXPECT_EQ(Refusal("/dev/zero"), "/dev/zero" + kTooLarge);
}

}  // namespace
}  // namespace engine
