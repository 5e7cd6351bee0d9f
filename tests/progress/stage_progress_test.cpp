#include "progress/stage_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "progress/current_stage.h"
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

}  // namespace
}  // namespace progress::testing
