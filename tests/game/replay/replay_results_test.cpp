// The results a replay ends on: the race's, as they were, with nothing the replay itself made up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/app.h"
#include "engine/core/log_capture.h"
#include "engine/core/real_clock.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_assets.h"
#include "game/replay/replay_player.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/replay/replay_fixture.h"

namespace game {
namespace {

// A replay keeps its records in memory and starts without any: every time it plays would be a
// "new best". The badge, which would stand right under REPLAY and SKIP, says that a time beat an
// earlier one, and a replay has none.
TEST(ReplayResultsTest, AReplayedWinShowsNoNewBest) {
    const engine::LogCapture quiet;
    engine::AssetDatabase db;
    LoadGameAssets(db, testing::kAssets);
    const Replay replay = DecodeReplay(testing::RaceFourSeed99(), "race4.rlr");
    auto owned = std::make_unique<engine::ManualClock>();
    engine::ManualClock& clock = *owned;
    engine::App app(std::move(owned));
    app.KeepDataInMemory();
    app.SetShown(false);
    app.Service<engine::UiSystem>().SetScreenSize(replay.screenWidth, replay.screenHeight);
    RegisterGameScenes(app, db);
    ReplayPlayer player(app, db, replay);
    player.Begin();
    while (!player.Done()) {
        player.BeforeFrame();
        const float dt = player.NextFrameTime();
        clock.Advance(dt);
        app.RunFrame(dt);
    }
    ASSERT_EQ(player.FirstDifference(), 0u);
    engine::Scene& scene = *app.ActiveScene();
    ASSERT_GT(engine::CanvasGroup::AlphaAt(*scene.Find("ResultsPanel")), 0.0f)
        << "the recording ends on its results";
    EXPECT_EQ(scene.Find("Headline")->GetComponent<engine::Text>()->GetText(), "YOU WIN");
    EXPECT_FALSE(scene.Find("NewBest")->ActiveSelf());
}

}  // namespace
}  // namespace game
