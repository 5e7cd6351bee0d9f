/*
 * Checks how a race's result list orders what is added to it and which entries it hands out as
 * fastest and slowest. The order tests run from a table: each case adds its results one by one,
 * then compares the whole list with the expected one. The position tests read single entries back
 * through the two getters, also from lists too short to hold them.
 */
#include "race/race_results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <vector>

namespace race {

// GoogleTest finds this by argument-dependent lookup, so it must sit in RaceResult's own
// namespace; in the unnamed one below it would not be found.
void PrintTo(const RaceResult& r, std::ostream* os) {
    *os << "{" << r.carName << ", " << r.time << (r.isPlayerCar ? ", player}" : "}");
}

namespace {

using ::testing::ElementsAreArray;

struct OrderCase {
    const char* name;
    std::vector<RaceResult> added;  // in adding order
    std::vector<RaceResult> list;   // the list afterwards
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class RaceResultsOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RaceResultsOrderTest, TheListIsSortedByTimeAndEqualTimesKeepTheirAddingOrder) {
    RaceResults results;
    for (const RaceResult& r : GetParam().added)
        results.AddResult(r.carName, r.time, r.isPlayerCar);
    EXPECT_THAT(results.results, ElementsAreArray(GetParam().list));
}

const RaceResult kPlayer121{"Player", 12.1f, true};
const RaceResult kPolice124{"Police", 12.4f, false};
const RaceResult kPlayer12{"Player", 12.0f, true};
const RaceResult kPolice12{"Police", 12.0f, false};

// In LongerListIsStable, adding a 3.0, b 1.0, c 3.0, d 1.0 must give b, d, a, c: a sort that is
// not stable could swap either tied pair.
INSTANTIATE_TEST_SUITE_P(
    Table, RaceResultsOrderTest,
    ::testing::Values(
        OrderCase{"SlowerAddedFirstMovesBack", {kPolice124, kPlayer121}, {kPlayer121, kPolice124}},
        OrderCase{"FasterAddedFirstStays", {kPlayer121, kPolice124}, {kPlayer121, kPolice124}},
        OrderCase{"TieKeepsThePlayerAddedFirst", {kPlayer12, kPolice12}, {kPlayer12, kPolice12}},
        OrderCase{"TieKeepsTheOpponentAddedFirst", {kPolice12, kPlayer12}, {kPolice12, kPlayer12}},
        OrderCase{"LongerListIsStable",
                  {{"a", 3.0f, false}, {"b", 1.0f, false}, {"c", 3.0f, false}, {"d", 1.0f, true}},
                  {{"b", 1.0f, false}, {"d", 1.0f, true}, {"a", 3.0f, false}, {"c", 3.0f, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorted, the list is a 1.0, b 2.0, c 3.0. Three entries are needed to tell index 1 (b) from the
// last one (c).
TEST(RaceResultsPositionTest, FastestIsPositionZeroAndSlowestIsPositionOneNotTheLast) {
    RaceResults results;
    results.AddResult("c", 3.0f, false);
    results.AddResult("a", 1.0f, true);
    results.AddResult("b", 2.0f, false);
    EXPECT_EQ(results.GetFastestResult(), (RaceResult{"a", 1.0f, true}));
    EXPECT_EQ(results.GetSlowestResult(), (RaceResult{"b", 2.0f, false}));
}

TEST(RaceResultsPositionTest, ListsTooShortForThePositionAreOutOfRange) {
    const struct {
        int entries;
        bool fastestThrows;
        bool slowestThrows;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        RaceResults results;
        // Entry i gets the time 10 + i, so position 0 holds 10.0 and position 1 holds 11.0, both
        // exact in a float.
        for (int i = 0; i < c.entries; ++i) results.AddResult("car", 10.0f + i, i == 0);
        if (c.fastestThrows) {
            EXPECT_THROW(results.GetFastestResult(), std::out_of_range);
        } else {
            EXPECT_EQ(results.GetFastestResult().time, 10.0f);
        }
        if (c.slowestThrows) {
            EXPECT_THROW(results.GetSlowestResult(), std::out_of_range);
        } else {
            EXPECT_EQ(results.GetSlowestResult().time, 11.0f);
        }
    }
}

}  // namespace
}  // namespace race
