/*
 * Checks, mostly down to the exact text, the errors that JsonReader, ReadJsonFile and AssetError
 * give for bad data, and the lookups of AssetDatabase. A reader starts at the root and extends a
 * path such as $.gears[0].maxSpeed with each step, so a failure can name the file, the place and
 * the fault. Tables of cases feed the tests for reader calls, quoting and oversized numbers. The
 * tests that need real files write them below the temp folder and remove them at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"
#include "tests/param_name.h"

namespace engine {
namespace {

struct ReadCase {
    const char* json;
    // Starts from the root reader and drops the value it reads, since only the error matters here.
    std::function<void(const JsonReader&)> read;
    const char* message;  // empty: the read succeeds
};

// GoogleTest finds this overload by the type of its argument and prints a case with it; otherwise
// the struct would appear as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.json;
}

class JsonReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderTest, FailuresNameTheFileThePathAndTheFault) {
    const ReadCase& c = GetParam();
    const nlohmann::json doc = nlohmann::json::parse(c.json);
    // The name serves only for the messages, as the document was parsed from the string above.
    const JsonReader root(doc, "assets/x.json");
    if (*c.message == '\0') {
        EXPECT_NO_THROW(c.read(root));
        return;
    }
    try {
        c.read(root);
        // Reached only when the read did not throw. FAIL records the failure and returns from the
        // test.
        FAIL() << "expected: " << c.message;
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

// Close pairs mark the limits: 7000.0 is accepted as an integer and 7000.5 is not. 3000000000 is
// refused because a signed 32-bit integer ends at 2147483647, and 1e39 fits a double but not a
// float, which ends near 3.4e38. Vec2 and Rgba also refuse members they do not know, so a misspelt
// one is not passed over.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonReaderTest,
    ::testing::Values(
        ReadCase{R"({"gears": [{"minSpeed": 0}]})",
                 [](const JsonReader& r) { r.Member("gears").At(0).Member("maxSpeed").Int(); },
                 "assets/x.json: $.gears[0].maxSpeed: missing member"},
        ReadCase{R"({"maxEngineRPM": "7000"})",
                 [](const JsonReader& r) { r.Member("maxEngineRPM").Int(); },
                 "assets/x.json: $.maxEngineRPM: must be an integer, not a string"},
        ReadCase{R"({"maxEngineRPM": 7000.5})",
                 [](const JsonReader& r) { r.Member("maxEngineRPM").Int(); },
                 "assets/x.json: $.maxEngineRPM: must be a whole number, not 7000.5"},
        ReadCase{R"({"maxEngineRPM": 7000.0})",
                 [](const JsonReader& r) { r.Member("maxEngineRPM").Int(); }, ""},
        ReadCase{R"({"id": 3000000000})", [](const JsonReader& r) { r.Member("id").Int(); },
                 "assets/x.json: $.id: must fit in a 32-bit integer, not 3000000000"},
        ReadCase{R"({"rate": 1e39})", [](const JsonReader& r) { r.Member("rate").Float(); },
                 "assets/x.json: $.rate: must be a finite 32-bit number, not 1e+39"},
        ReadCase{R"({"window": {"x": 1}})", [](const JsonReader& r) { r.Member("window").Vec2(); },
                 "assets/x.json: $.window.y: missing member"},
        ReadCase{R"({"gears": {}})", [](const JsonReader& r) { r.Member("gears").Size(); },
                 "assets/x.json: $.gears: must be an array, not an object"},
        ReadCase{R"([1])", [](const JsonReader& r) { r.Member("a"); },
                 "assets/x.json: $: must be an object, not an array"},
        ReadCase{R"({"raceId": 1, "reactoin": 0.5})",
                 [](const JsonReader& r) {
                     // The input says "reactoin", so the message gives the odd name and then the
                     // known ones in the order listed here.
                     r.ExpectOnly({"raceId", "reaction"});
                 },
                 "assets/x.json: $: unknown member \"reactoin\" (known: raceId, reaction)"},
        ReadCase{R"({"raceId": 1})",
                 [](const JsonReader& r) {
                     // "reaction" is absent and the call still passes: ExpectOnly refuses extra
                     // members but does not demand the listed ones.
                     r.ExpectOnly({"raceId", "reaction"});
                 },
                 ""},
        ReadCase{R"({"window": {"x": 1, "y": 2, "z": 3}})",
                 [](const JsonReader& r) { r.Member("window").Vec2(); },
                 "assets/x.json: $.window: unknown member \"z\" (known: x, y)"},
        ReadCase{R"({"tint": {"r": 1, "g": 1, "b": 1, "alpha": 1}})",
                 [](const JsonReader& r) { r.Member("tint").Rgba(); },
                 "assets/x.json: $.tint: unknown member \"alpha\" (known: r, g, b, a)"},
        ReadCase{R"({"a\nb\u001b[31m": 1})", [](const JsonReader& r) { r.ExpectOnly({"kind"}); },
                 "assets/x.json: $: unknown member \"a\\nb\\u001b[31m\" (known: kind)"},
        ReadCase{R"({"assets": {"two words": {"kind": 5}}})",
                 [](const JsonReader& r) {
                     // A reader reached through Members() must carry its path just as one from
                     // Member() does. The name has a space, so it appears in brackets and quotes
                     // instead of after a dot.
                     r.Member("assets").Members().at(0).second.Member("kind").String();
                 },
                 "assets/x.json: $.assets[\"two words\"].kind: must be a string, not an integer"},
        ReadCase{R"({"id": "x\u001b[2J"})", [](const JsonReader& r) { r.Member("id").Int(); },
                 "assets/x.json: $.id: must be an integer, not a string"}));

struct QuotedCase {
    const char* text;
    const char* quoted;
};

void PrintTo(const QuotedCase& c, std::ostream* os) {
    *os << c.quoted;
}

class QuotedTest : public ::testing::TestWithParam<QuotedCase> {};

// Whatever a file holds, the quoted form is one line of printable ASCII.
TEST_P(QuotedTest, AuthoredTextCannotBreakTheLineOrReachTheTerminal) {
    EXPECT_EQ(Quoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuotedTest,
    ::testing::Values(QuotedCase{"rocket", "\"rocket\""}, QuotedCase{"", "\"\""},
                      QuotedCase{"two\nlines\r", "\"two\\nlines\\r\""},
                      QuotedCase{"\x1b[31mred", "\"\\u001b[31mred\""},
                      QuotedCase{"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
                      QuotedCase{"caf\xc3\xa9 \xc2\x9b", "\"caf\\u00e9 \\u009b\""},
                      QuotedCase{"bad \xff byte", "\"bad \\ufffd byte\""}),
    redline_testing::PrintedName());

// A safety net for text no reader quoted: file names and the parser's own words.
TEST(AssetErrorTest, APartThatIsNotPrintableAsciiIsQuotedAsAWhole) {
    // Only the part that needs it is quoted: nothing in the first case, the file name with the
    // line break in the second, and the message with the stray byte in the third.
    EXPECT_STREQ(AssetError("assets/a.json", "$", "x").what(), "assets/a.json: $: x");
    EXPECT_STREQ(AssetError("assets/a\nb.json", "$", "x").what(), "\"assets/a\\nb.json\": $: x");
    EXPECT_STREQ(AssetError("a.json", "$", "last read: '\"x\x9b'").what(),
                 "a.json: $: \"last read: '\\\"x\\ufffd'\"");
}

TEST(ReadJsonFileTest, ABrokenByteInTheFileIsNotEchoedRaw) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("redline_json_byte_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "bytes.json").string();
    // The temporary stream closes at the end of this statement, so the content is written out
    // before ReadJsonFile opens the file.
    std::ofstream(file) << "{\"x\x9b[2J\": 1}";
    try {
        ReadJsonFile(file);
        // ADD_FAILURE carries on where FAIL would return, so the folder is still removed below.
        ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.find('\x9b'), std::string::npos) << what;
        EXPECT_NE(what.find("ill-formed UTF-8 byte"), std::string::npos) << what;
    }
    std::filesystem::remove_all(dir);
}

struct OverflowCase {
    const char* text;
    const char* message;  // after "FILE: "
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.message;
}

class NumberOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

// The parser itself gives up on such a number; the message still says where it stood.
TEST_P(NumberOverflowTest, ANumberTooLargeForADoubleIsNamedByItsPath) {
    // Cases run side by side in processes of their own: each writes in a folder of its own.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("redline_json_overflow_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "numbers.json").string();
    std::ofstream(file) << GetParam().text;
    try {
        ReadJsonFile(file);
        ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.what(), file + ": " + GetParam().message);
    }
    std::filesystem::remove_all(dir);
}

// The largest double is about 1.8e308, so these numbers have no finite value and the message
// repeats them as written in the file. In the nested case the path has to be right after earlier
// elements have closed: gears[0] holds an array of its own, gears[1] is empty, and the fault lies
// in gears[2].
INSTANTIATE_TEST_SUITE_P(
    Table, NumberOverflowTest,
    ::testing::Values(
        OverflowCase{"1e400", "$: must be a finite number, not 1e400"},
        OverflowCase{R"({"maxEngineRPM": 1e400})",
                     "$.maxEngineRPM: must be a finite number, not 1e400"},
        OverflowCase{R"({"gears": [{"a": [1, {"b": 2}]}, {}, {"gearPerfectChangeRange":
                        {"x": 7400, "y": -2e308}}]})",
                     "$.gears[2].gearPerfectChangeRange.y: must be a finite number, not -2e308"},
        OverflowCase{R"({"odd key": [0, 0, 1e999]})",
                     "$[\"odd key\"][2]: must be a finite number, not 1e999"}),
    redline_testing::PrintedName());

TEST(ReadJsonFileTest, UnreadableAndMalformedFilesAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "redline_json_reader_test";
    std::filesystem::create_directories(dir);
    const std::string missing = (dir / "missing.json").string();
    // The inner catch checks the text and throws again, so EXPECT_THROW can also fail the test
    // when nothing is thrown.
    EXPECT_THROW(
        {
            try {
                ReadJsonFile(missing);
            } catch (const AssetError& e) {
                EXPECT_EQ(std::string(e.what()),
                          missing + ": $: cannot read the file: No such file or directory");
                throw;
            }
        },
        AssetError);
    const std::string broken = (dir / "broken.json").string();
    // JSON allows no comma after the last member; the parser notices at the closing brace, which
    // is on the third line.
    std::ofstream(broken) << "{\n  \"a\": 1,\n}";
    try {
        ReadJsonFile(broken);
        FAIL();
    } catch (const AssetError& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check that leaves the rest of the parser's words open.
        EXPECT_EQ(
            std::string(e.what()).rfind(broken + ": $: not valid JSON: parse error at line 3", 0),
            0u)
            << e.what();
    }
    std::filesystem::remove_all(dir);
}

// Add returns the new asset, so its value can be set in the same statement. For an unknown name
// Find gives null while Get throws, and a second Add under a used name throws instead of replacing
// the first.
TEST(AssetDatabaseTest, FindsByNameAndKindAndRefusesTwoOfOneName) {
    struct Settings : Asset {
        int value = 0;
    };
    AssetDatabase db;
    db.Add<Settings>("player").value = 3;
    EXPECT_EQ(db.Get<Settings>("player").value, 3);
    EXPECT_EQ(db.Find<Settings>("nobody"), nullptr);
    EXPECT_THROW(db.Add<Settings>("player"), std::invalid_argument);
    EXPECT_THROW(db.Get<Settings>("nobody"), std::out_of_range);
}

}  // namespace
}  // namespace engine
