#include "progress/stage_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "progress/current_stage.h"
#include "progress/later_stage_store.h"
#include "save_fixture.h"

namespace progress::testing {
namespace {

using ::testing::ElementsAre;
using State = LevelRaceState;
constexpr State L = State::Locked, U = State::Unlocked, C = State::Completed;

std::vector<State> States(const GameProgress& progress) {
    std::vector<State> states;
    for (const LevelData& level : progress.levelsData) states.push_back(level.state);
    return states;
}

StageSettings Stage(int id, int races) {
    StageSettings stage;
    stage.stage_id = id;
    stage.title = "STAGE" + std::to_string(id);
    stage.gameplayScene = "Scene" + std::to_string(id);
    stage.raceCount = races;
    return stage;
}

// Three stages on a fresh data folder: six races, then three, then two.
class StageProgressTest : public SaveTest {
protected:
    StageProgressTest() {
        stages_.stages = {Stage(1, 6), Stage(2, 3), Stage(3, 2)};
        GiveStages();
    }
    void GiveStages() { app().Service<CurrentStage>().SetList(stages_); }
    StageProgress& Progress() { return app().Service<StageProgress>(); }
    void WinEveryRaceOf(int stage, int races) {
        for (int race = 1; race <= races; ++race) Progress().Of(stage)->OnLevelCompleted(race);
    }

    StageList stages_;
};

TEST_F(StageProgressTest, StageOneIsTheSavesAndALaterStageStartsWithItsFirstRaceOpen) {
    GameProgress* first = Progress().Of(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &UserPreferences::Instance(app())->playerData.gameProgress);
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    const GameProgress* second = Progress().Of(2);
    ASSERT_NE(second, nullptr);
    EXPECT_THAT(second->levelsData,
                ElementsAre(LevelData{2, 1, U}, LevelData{2, 2, L}, LevelData{2, 3, L}));
    EXPECT_EQ(Progress().Of(4), nullptr);
    EXPECT_EQ(Progress().Of(0), nullptr);
}

// Winning a later stage's races follows stage 1's rules and keeps the progress for the run, in
// memory only: the save file stays byte for byte what stage 1 alone wrote.
TEST_F(StageProgressTest, ALaterStagesWinsStayInMemoryAndLeaveTheSaveAlone) {
    Progress().Of(1);
    Progress().Of(2)->OnLevelCompleted(1);
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(C, U, L));
    Progress().Of(2)->OnLevelCompleted(2);
    Progress().Of(2)->OnLevelCompleted(1);  // won again: race 2 stays completed
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(C, C, U));
    EXPECT_THAT(States(*Progress().Of(3)), ElementsAre(U, L));
    UserPreferences::Instance(app())->Save();
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);

    Progress().ResetLaterStages();
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(U, L, L));

    // A new run has only what the file kept.
    Progress().Of(2)->OnLevelCompleted(1);
    Restart();
    GiveStages();
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(U, L, L));
}

TEST_F(StageProgressTest, AStageOpensOnceEveryRaceOfTheStageBeforeIsCompleted) {
    EXPECT_TRUE(Progress().IsOpen(1));
    EXPECT_FALSE(Progress().IsOpen(2));
    WinEveryRaceOf(1, 5);
    EXPECT_FALSE(Progress().IsOpen(2));
    Progress().Of(1)->OnLevelCompleted(6);
    EXPECT_TRUE(Progress().IsOpen(2));
    EXPECT_FALSE(Progress().IsOpen(3));  // stage 2 is open, not done
    WinEveryRaceOf(2, 3);
    EXPECT_TRUE(Progress().IsOpen(3));
    EXPECT_FALSE(Progress().IsOpen(4));  // no such stage
}

// A save edited by hand may lack a race: stage 2 stays locked, as a race not won.
TEST_F(StageProgressTest, ASaveWithoutARaceOfStageOneKeepsStageTwoLocked) {
    WriteText(SavePath(),
              R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
              R"({"stage_id":1,"race_id":2,"state":3},{"stage_id":1,"race_id":3,"state":3},)"
              R"({"stage_id":1,"race_id":4,"state":3},{"stage_id":1,"race_id":5,"state":3}]}})");
    EXPECT_FALSE(Progress().IsOpen(2));
}

// The save's default progress is stage 1's races as the data has them (PlayerData()'s six in an
// app that knows no stage), never a later stage's.
TEST_F(StageProgressTest, ANewSaveHoldsTheRacesOfStageOneAlone) {
    stages_.stages.front().raceCount = 2;
    ASSERT_TRUE(app().Service<CurrentStage>().Choose(2));
    ASSERT_NE(UserPreferences::Instance(app()), nullptr);
    EXPECT_EQ(ReadText(SavePath()), R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,)"
                                    R"("state":2},{"stage_id":1,"race_id":2,"state":1}]}})");
}

// What the career keeps of the later stages, and how often it was written.
class KeptStages : public LaterStageStore {
public:
    bool OpenStage(std::int32_t stage, std::int32_t raceCount) override {
        if (stages.contains(stage)) return false;
        std::vector<State> races(static_cast<std::size_t>(raceCount), L);
        races.front() = U;
        stages[stage] = races;
        ++writes;
        return true;
    }
    const std::vector<State>* StageRaces(std::int32_t stage) override {
        const auto it = stages.find(stage);
        return it == stages.end() ? nullptr : &it->second;
    }
    bool WinRace(std::int32_t stage, std::int32_t race) override {
        auto& races = stages.at(stage);
        races.at(static_cast<std::size_t>(race - 1)) = C;
        if (static_cast<std::size_t>(race) < races.size() &&
            races[static_cast<std::size_t>(race)] != C)
            races[static_cast<std::size_t>(race)] = U;
        ++writes;
        return true;
    }
    void ResetStages() override {
        stages.clear();
        ++writes;
    }

    std::map<std::int32_t, std::vector<State>> stages;
    int writes = 0;
};

// With a store, a later stage's progress is what the store kept (taken as it is, a race short
// of the data or not) and each win that changes it is written through; a reset empties it.
TEST_F(StageProgressTest, ALaterStageIsReadFromItsStoreAndEveryWinWrittenThrough) {
    Progress().Of(1);
    KeptStages kept;
    kept.stages[2] = {C, U};  // kept before stage 2 grew its third race
    Progress().KeepLaterStagesIn(&kept);
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(C, U));
    EXPECT_THAT(States(*Progress().Of(3)), ElementsAre(U, L));
    EXPECT_THAT(kept.stages[3], ElementsAre(U, L));
    const int opened = kept.writes;

    EXPECT_TRUE(Progress().WinRace(2, 2));
    EXPECT_THAT(kept.stages[2], ElementsAre(C, C));
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(C, C));
    EXPECT_EQ(kept.writes, opened + 1);
    EXPECT_TRUE(Progress().WinRace(2, 2));  // won again: nothing to write
    EXPECT_EQ(kept.writes, opened + 1);
    EXPECT_FALSE(Progress().WinRace(4, 1));
    // Its third race has no record, as a race not won.
    EXPECT_FALSE(Progress().IsCompleted(2));
    EXPECT_FALSE(Progress().IsCompleted(3));

    // Stage 2's wins complete nothing of stage 1's in the save.
    EXPECT_EQ(ReadText(SavePath()), kDefaultSave);
    Progress().ResetLaterStages();
    EXPECT_TRUE(kept.stages.empty());
    EXPECT_THAT(States(*Progress().Of(2)), ElementsAre(U, L, L));
    for (int race = 1; race <= 3; ++race) ASSERT_TRUE(Progress().WinRace(2, race));
    EXPECT_THAT(kept.stages[2], ElementsAre(C, C, C));
    EXPECT_TRUE(Progress().IsCompleted(2));
}

// Stage 1's win is saved when it changes the progress, and a win again leaves the file alone.
TEST_F(StageProgressTest, AStageOneWinIsSavedOnlyWhenItChangesTheProgress) {
    ASSERT_TRUE(Progress().WinRace(1, 1));
    const std::string won = ReadText(SavePath());
    EXPECT_NE(won, kDefaultSave);
    std::filesystem::remove(SavePath());
    ASSERT_TRUE(Progress().WinRace(1, 1));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(Progress().IsCompleted(1));
    for (int race = 2; race <= 6; ++race) ASSERT_TRUE(Progress().WinRace(1, race));
    EXPECT_TRUE(Progress().IsCompleted(1));
}

}  // namespace
}  // namespace progress::testing
