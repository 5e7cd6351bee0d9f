#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"

namespace engine {
namespace {

struct ReadCase {
    const char* json;
    std::function<void(const JsonReader&)> read;
    const char* message;  // empty: the read succeeds
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.json;
}

class JsonReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReaderTest, FailuresNameTheFileThePathAndTheFault) {
    const ReadCase& c = GetParam();
    const nlohmann::json doc = nlohmann::json::parse(c.json);
    const JsonReader root(doc, "assets/x.json");
    if (*c.message == '\0') {
        EXPECT_NO_THROW(c.read(root));
        return;
    }
    try {
        c.read(root);
        FAIL() << "expected: " << c.message;
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
}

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
                 "assets/x.json: $: must be an object, not an array"}));

TEST(ReadJsonFileTest, UnreadableAndMalformedFilesAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "redline_json_reader_test";
    std::filesystem::create_directories(dir);
    const std::string missing = (dir / "missing.json").string();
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
    std::ofstream(broken) << "{\n  \"a\": 1,\n}";
    try {
        ReadJsonFile(broken);
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind(broken + ": $: not valid JSON: parse error at line 3", 0),
            0u)
            << e.what();
    }
    std::filesystem::remove_all(dir);
}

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
