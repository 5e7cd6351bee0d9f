/*
 * Checks how race completion moves through a player's list of level records. Most tests fill
 * levelsData, call OnLevelCompleted with a race number, then compare the states in list order.
 * Completing a race marks its record and unlocks the record numbered one higher, unless that one
 * is already completed. Lookups go by race number alone, so stage and position matter only when a
 * number occurs twice. A log capture has to exist before the calls whose warnings, or silence, a
 * test checks.
 */
#include "progress/game_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/core/log_capture.h"
#include "log_lines.h"
#include "progress/player_data.h"

namespace progress::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using State = LevelRaceState;

// One-letter names keep the before and after rows of the tables short enough to compare by eye.
constexpr State L = State::Locked, U = State::Unlocked, C = State::Completed;

std::vector<State> States(const GameProgress& progress) {
    std::vector<State> states;
    for (const LevelData& level : progress.levelsData) states.push_back(level.state);
    return states;
}

// Numbers the races from 1 in stage 1, so {U, L, L} gives races 1, 2 and 3 with race 1 unlocked.
GameProgress WithStates(const std::vector<State>& states) {
    GameProgress progress;
    for (size_t i = 0; i < states.size(); ++i)
        progress.levelsData.push_back({1, static_cast<std::int32_t>(i + 1), states[i]});
    return progress;
}

// The default state is not the enum's zero: a new record is Locked, while None is 0.
TEST(LevelData, ANewRecordIsLockedWithNoNumbers) {
    const LevelData level;
    EXPECT_EQ(level.stage_id, 0);
    EXPECT_EQ(level.race_id, 0);
    EXPECT_EQ(level.state, L);
    EXPECT_EQ(static_cast<int>(State::None), 0);
    EXPECT_EQ(static_cast<int>(State::Completed), 3);
    EXPECT_THAT(GameProgress().levelsData, IsEmpty());
}

TEST(PlayerData, HoldsTheDefaultProgress) {
    const PlayerData data;
    EXPECT_THAT(data.gameProgress.levelsData,
                ElementsAre(LevelData{1, 1, U}, LevelData{1, 2, L}, LevelData{1, 3, L},
                            LevelData{1, 4, L}, LevelData{1, 5, L}, LevelData{1, 6, L}));
}

// With stage_id 2 and raceCount 3 the races still count from 1, and only the first starts
// unlocked.
TEST(PlayerData, ADefaultProgressCoversTheStageItIsMadeFor) {
    progress::StageSettings stage;
    stage.stage_id = 2;
    stage.raceCount = 3;
    EXPECT_THAT(PlayerData(stage).gameProgress.levelsData,
                ElementsAre(LevelData{2, 1, U}, LevelData{2, 2, L}, LevelData{2, 3, L}));
}

TEST(GameProgress, LooksUpByRaceNumberAndHandsOutTheRecordItself) {
    PlayerData data;
    GameProgress& progress = data.gameProgress;
    EXPECT_EQ(progress.GetLevelData(0), nullptr);
    EXPECT_EQ(progress.GetLevelData(7), nullptr);
    EXPECT_EQ(progress.GetLevelData(-1), nullptr);
    // The pointer refers into the vector, so the write below changes the progress itself; adding
    // records could leave it dangling.
    LevelData* race4 = progress.GetLevelData(4);
    ASSERT_EQ(race4, &progress.levelsData[3]);
    race4->state = C;
    EXPECT_EQ(std::as_const(progress).GetLevelData(4)->state, C);
}

// Both records are race 1, and the first in the list is returned although it belongs to stage 2.
TEST(GameProgress, LookupIgnoresTheStage) {
    GameProgress progress;
    progress.levelsData = {{2, 1, L}, {1, 1, U}};
    EXPECT_EQ(progress.GetLevelData(1), &progress.levelsData[0]);
}

struct CompletionCase {
    const char* name;
    std::vector<State> before;
    // Race numbers, not indexes, completed one after another on the same progress.
    std::vector<int> completed;
    std::vector<State> after;

    friend void PrintTo(const CompletionCase& c, std::ostream* out) { *out << c.name; }
};

class OnLevelCompletedTable : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(OnLevelCompletedTable, MarksTheRaceAndUnlocksTheNext) {
    GameProgress progress = WithStates(GetParam().before);
    engine::LogCapture log;
    for (int race : GetParam().completed) progress.OnLevelCompleted(race);
    EXPECT_THAT(States(progress), ElementsAreArray(GetParam().after));
    // Every race completed in the table has a record, so nothing is logged, not even for race 6,
    // which has no next race.
    EXPECT_THAT(log.Lines(), IsEmpty());
}

// Only Completed is kept in the next race; any other value becomes Unlocked. In
// OtherStatesAboveAreUnlocked, completing 1 turns race 2 from 0 to U, and completing 3 turns race
// 4 from 7 to U. The completed race's own state is not a condition: race 4 goes from L to C and
// still unlocks race 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnLevelCompletedTable,
    ::testing::Values(
        CompletionCase{"FirstOnDefault", {U, L, L, L, L, L}, {1}, {C, U, L, L, L, L}},
        CompletionCase{"LastUnlocksNothing", {U, L, L, L, L, U}, {6}, {U, L, L, L, L, C}},
        CompletionCase{"SameRaceTwice", {C, C, U, L, L, L}, {3, 3}, {C, C, C, U, L, L}},
        CompletionCase{"CompletedNextStaysCompleted", {U, C, L, L, L, L}, {1}, {C, C, L, L, L, L}},
        CompletionCase{"RacingAnEarlierRaceAgainKeepsLaterWins",
                       {C, C, C, U, L, L},
                       {1, 2, 3, 1},
                       {C, C, C, U, L, L}},
        CompletionCase{"OtherStatesAboveAreUnlocked",
                       {U, State{0}, L, State{7}, L, L},
                       {1, 3},
                       {C, U, C, U, L, L}},
        CompletionCase{"LockedRaceCanBeCompleted", {U, L, L, L, L, L}, {4}, {U, L, L, C, U, L}},
        CompletionCase{"AllInOrder", {U, L, L, L, L, L}, {1, 2, 3, 4, 5, 6}, {C, C, C, C, C, C}}),
    [](const auto& info) { return std::string(info.param.name); });

// Completing race 1 changes index 0 and unlocks race 2 at index 1; the duplicates at indexes 2 and
// 3 stay locked.
TEST(GameProgress, ADuplicatedRaceNumberReadsAndChangesTheFirstRecord) {
    GameProgress progress;
    progress.levelsData = {{1, 1, U}, {1, 2, L}, {1, 2, L}, {1, 1, L}};
    EXPECT_EQ(progress.GetLevelData(2), &progress.levelsData[1]);
    progress.OnLevelCompleted(1);
    EXPECT_THAT(States(progress), ElementsAre(C, U, L, L));
}

// 7 + 1 = 8 is found at index 0, ahead of the completed race and in another stage.
TEST(GameProgress, TheNextRaceIsFoundByNumberWhateverTheStageOrOrder) {
    GameProgress progress;
    progress.levelsData = {{2, 8, L}, {1, 7, U}};
    progress.OnLevelCompleted(7);
    EXPECT_THAT(States(progress), ElementsAre(U, C));
}

// After 2147483647 comes -2147483648. Signed overflow is undefined in C++, so the next number must
// not come from a plain 32-bit signed addition.
TEST(GameProgress, TheNextNumberWrapsAt32Bits) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    GameProgress progress;
    progress.levelsData = {{1, kMin, L}, {1, kMax, U}};
    progress.OnLevelCompleted(kMax);
    EXPECT_THAT(States(progress), ElementsAre(U, C));
}

// A race with no record (only an edited save file has gaps) changes nothing.
TEST(GameProgress, CompletingARaceWithoutARecordChangesNothingAndWarns) {
    GameProgress progress;
    progress.levelsData = {{1, 1, U}, {1, 2, L}, {1, 4, L}};
    const GameProgress before = progress;
    engine::LogCapture log;
    // Race 4 stays locked here, and race 1 is untouched by completing race 0: without a record for
    // the completed race, the next one is not unlocked either.
    progress.OnLevelCompleted(3);
    progress.OnLevelCompleted(0);
    EXPECT_EQ(progress, before);
    EXPECT_THAT(log.Lines(),
                ElementsAre(Warning("[Game Progress] race 3 has no record: its completion "
                                    "changes nothing"),
                            Warning("[Game Progress] race 0 has no record: its completion "
                                    "changes nothing")));
    GameProgress empty;
    empty.OnLevelCompleted(1);
    EXPECT_THAT(empty.levelsData, IsEmpty());
}

// The next number is 3, which has no record, so race 4 is not unlocked in its place. A missing
// next race is no reason to warn, unlike a missing completed one.
TEST(GameProgress, CompletingTheRaceBeforeAGapStopsAtTheGap) {
    GameProgress progress;
    progress.levelsData = {{1, 1, U}, {1, 2, L}, {1, 4, L}};
    engine::LogCapture log;
    progress.OnLevelCompleted(2);
    EXPECT_THAT(States(progress), ElementsAre(U, C, L));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

}  // namespace
}  // namespace progress::testing
