/*
 * Pins down how ReadEconomy turns a JSON document into an Economy, and which documents it turns
 * down. A full file of the default values is the common starting point: one test reads it as it
 * stands and compares the result with a default-built Economy, while the table lays a small JSON
 * patch over it per row and compares the text of the AssetError that comes out. The expected texts
 * double as the record of the accepted ranges, so a changed limit, wording or member order in the
 * reader has to be matched here.
 */
#include "career/economy_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/param_name.h"

namespace career {
namespace {

using nlohmann::json;

// Economy's documented defaults, as a file.
constexpr const char* kDefaults = R"({
  "winBase": 500, "raceGrowth": 1.25, "stageGrowth": 2, "payStep": 10,
  "perfectStartBonus": 150, "perfectShiftBonus": 50,
  "marginBonusPerTenth": 25, "marginBonusCap": 250, "lossShare": 0.2,
  "enginePrices": [1500, 3500, 7000], "gearboxPrices": [1000, 2500, 5000],
  "launchPrices": [800, 2000, 4000],
  "engineAcceleration": [1.015, 1.03, 1.045], "gearboxEngagement": [0.85, 0.7, 0.55],
  "minEngagementSeconds": 0.1, "launchWidening": [150, 300, 450]
})";

// The member names and the defaults agree with the struct's.
TEST(EconomyFileTest, TheDefaultsAsAFileReadAsTheDefaults) {
    // One plain number and one array start away from the defaults, so the comparison at the end
    // fails if the reader leaves either of them as it was.
    Economy read;
    read.winBase = 1;
    read.engineAcceleration = {1.5f, 1.5f, 1.5f};
    // The second argument names the source; it comes back as the "economy.json: " that starts the
    // expected messages.
    ReadEconomy(engine::JsonReader(json::parse(kDefaults), "economy.json"), read);
    EXPECT_EQ(read, Economy());
}

// One row of the table: a change to the default file and what the reader has to say about it.
struct ReaderCase {
    const char* name;
    // An object with no members changes nothing, which is how the row for the defaults passes them
    // through untouched.
    std::string patch;  // a JSON merge patch of the defaults
    // The whole text of the error, or empty when the patched file has to be accepted.
    std::string message;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of the
// raw bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// The table's tests run under the name Table/EconomyFileTest, so the plain TEST above can share
// the suite name without using this fixture.
class EconomyFileTest : public ::testing::TestWithParam<ReaderCase> {};

// Accepted and refused rows take the same path: a read that doesn't throw leaves the message
// empty, which is what an accepted row expects.
TEST_P(EconomyFileTest, NumbersTheCareerCannotUseAreRefusedWithFilePathAndFault) {
    json doc = json::parse(kDefaults);
    // A merge patch replaces an array whole, so a row that alters one level still lists all three.
    // A null removes the member, which is how the payStep row gets its "missing member". A member
    // the defaults lack is added beside the others, so "winbase" arrives while winBase is still
    // there and the unknown name is the only fault.
    doc.merge_patch(json::parse(GetParam().patch));
    Economy out;
    std::string message;
    try {
        ReadEconomy(engine::JsonReader(doc, "economy.json"), out);
    } catch (const engine::AssetError& e) {
        // Only AssetError is caught; an exception of another type escapes and fails the row.
        message = e.what();
    }
    // An exact match, so the path, the index, the limit and the offending value are all checked,
    // not just that something was thrown.
    EXPECT_EQ(message, GetParam().message);
}

// Messages count levels from 1 but index arrays from 0: 3000 at enginePrices[2] is level 3, held
// against the 3500 of level 2 at index 1. Prices, acceleration and widening may not fall from one
// level to the next, while engagement may not rise, as a shorter one is the better. Equal
// neighbours pass, as the row of zeros and ones shows. Each refused row carries a single fault, so
// its message doesn't depend on the order in which the reader checks.
INSTANTIATE_TEST_SUITE_P(
    Table, EconomyFileTest,
    ::testing::Values(
        ReaderCase{"the defaults", "{}", ""},
        ReaderCase{"levels that cost and do the same", R"({"enginePrices": [0, 0, 0],
                   "engineAcceleration": [1, 1, 1], "gearboxEngagement": [1, 1, 1]})",
                   ""},
        ReaderCase{"misspelt member", R"({"winbase": 500})",
                   "economy.json: $: unknown member \"winbase\" (known: winBase, raceGrowth, "
                   "stageGrowth, payStep, perfectStartBonus, perfectShiftBonus, "
                   "marginBonusPerTenth, marginBonusCap, lossShare, enginePrices, gearboxPrices, "
                   "launchPrices, engineAcceleration, gearboxEngagement, minEngagementSeconds, "
                   "launchWidening)"},
        ReaderCase{"missing member", R"({"payStep": null})",
                   "economy.json: $.payStep: missing member"},
        ReaderCase{"no win", R"({"winBase": 0})",
                   "economy.json: $.winBase: must be above 0, not 0"},
        ReaderCase{"a win with a fraction", R"({"winBase": 500.5})",
                   "economy.json: $.winBase: must be a whole number, not 500.5"},
        ReaderCase{"pay falling with the race", R"({"raceGrowth": 0.9})",
                   "economy.json: $.raceGrowth: must be from 1 to 10, not 0.9"},
        ReaderCase{"pay soaring with the stage", R"({"stageGrowth": 11})",
                   "economy.json: $.stageGrowth: must be from 1 to 10, not 11"},
        ReaderCase{"no pay step", R"({"payStep": 0})",
                   "economy.json: $.payStep: must be above 0, not 0"},
        ReaderCase{"a negative bonus", R"({"perfectShiftBonus": -50})",
                   "economy.json: $.perfectShiftBonus: must be 0 or more, not -50"},
        ReaderCase{"a negative cap", R"({"marginBonusCap": -1})",
                   "economy.json: $.marginBonusCap: must be 0 or more, not -1"},
        ReaderCase{"a loss paying nothing", R"({"lossShare": 0})",
                   "economy.json: $.lossShare: must be above 0 and at most 1, not 0"},
        ReaderCase{"a loss paying more than a win", R"({"lossShare": 1.5})",
                   "economy.json: $.lossShare: must be above 0 and at most 1, not 1.5"},
        ReaderCase{"a bonus as text", R"({"perfectStartBonus": "150"})",
                   "economy.json: $.perfectStartBonus: must be an integer, not a string"},
        ReaderCase{"two price levels", R"({"gearboxPrices": [1000, 2500]})",
                   "economy.json: $.gearboxPrices: must hold 3 levels (1 to 3), not 2"},
        ReaderCase{"prices not an array", R"({"launchPrices": 800})",
                   "economy.json: $.launchPrices: must be an array, not an integer"},
        ReaderCase{"a negative price", R"({"launchPrices": [-800, 2000, 4000]})",
                   "economy.json: $.launchPrices[0]: must be 0 or more, not -800"},
        ReaderCase{"a level cheaper than the one below", R"({"enginePrices": [1500, 3500, 3000]})",
                   "economy.json: $.enginePrices[2]: must be at least level 2's (3500), not 3000"},
        ReaderCase{"an engine that slows", R"({"engineAcceleration": [0.9, 1.03, 1.045]})",
                   "economy.json: $.engineAcceleration[0]: must be from 1 to 2, not 0.9"},
        ReaderCase{"an engine doubling and more", R"({"engineAcceleration": [1.015, 1.03, 2.5]})",
                   "economy.json: $.engineAcceleration[2]: must be from 1 to 2, not 2.5"},
        ReaderCase{"an engine level doing less", R"({"engineAcceleration": [1.05, 1.03, 1.06]})",
                   "economy.json: $.engineAcceleration[1]: must be at least level 1's (1.05), not "
                   "1.03"},
        ReaderCase{"a gearbox taking longer", R"({"gearboxEngagement": [1.1, 0.7, 0.55]})",
                   "economy.json: $.gearboxEngagement[0]: must be above 0 and at most 1, not 1.1"},
        ReaderCase{"a gearbox of no engagement", R"({"gearboxEngagement": [0.85, 0.7, 0]})",
                   "economy.json: $.gearboxEngagement[2]: must be above 0 and at most 1, not 0"},
        ReaderCase{"a gearbox level doing less", R"({"gearboxEngagement": [0.85, 0.9, 0.55]})",
                   "economy.json: $.gearboxEngagement[1]: must be at most level 1's (0.85), not "
                   "0.9"},
        ReaderCase{"a negative shortest engagement", R"({"minEngagementSeconds": -0.1})",
                   "economy.json: $.minEngagementSeconds: must be from 0 to 5 seconds, not -0.1"},
        ReaderCase{"a narrowing launch", R"({"launchWidening": [-150, 300, 450]})",
                   "economy.json: $.launchWidening[0]: must be 0 or more, not -150"},
        ReaderCase{"a launch level doing less", R"({"launchWidening": [150, 300, 200]})",
                   "economy.json: $.launchWidening[2]: must be at least level 2's (300), not 200"}),
    redline_testing::PrintedName());

}  // namespace
}  // namespace career
