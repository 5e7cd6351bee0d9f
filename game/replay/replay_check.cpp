/*
 * Runs a recorded race again without showing a window and gathers how it compared with its
 * recording. VerifyReplay steps a private app with a hand-driven clock while a ReplayPlayer
 * supplies each frame's time, then copies the player's findings. The summary line reads its
 * results from db, so it has meaning once a run on that db is over.
 */
#include "game/replay/replay_check.h"

#include <memory>

#include "engine/core/real_clock.h"
#include "engine/ui/ui_system.h"
#include "game/game_assets.h"
#include "game/play/play_session.h"
#include "game/replay/replay_player.h"
#include "game/scenes/game_scenes.h"
#include "race/race_results.h"

namespace game {

std::string ReplaySummary(const engine::AssetDatabase& db, const Replay& replay) {
    std::string line = RaceName(replay.stage, replay.race);
    line.append(", ")
        .append(std::to_string(replay.Frames()))
        .append(replay.Frames() == 1 ? " frame" : " frames");
    return line.append(DescribeResults(db.Get<race::RaceResults>("_raceResults")));
}

ReplayCheck VerifyReplay(const engine::AssetDatabase& db, const Replay& replay, size_t frameLimit) {
    auto owned = std::make_unique<engine::ManualClock>();
    // Taken before the move: the app then owns the clock, and the reference stays good for as long
    // as the app lives.
    engine::ManualClock& clock = *owned;
    engine::App app(std::move(owned));
    app.KeepDataInMemory();
    app.SetShown(false);
    app.SetTargetFrameRate(60);
    app.Service<engine::UiSystem>().SetScreenSize(replay.screenWidth, replay.screenHeight);
    RegisterGameScenes(app, db);
    ReplayPlayer player(app, db, replay);
    player.Begin();
    while (!player.Done() && player.FramesPlayed() < frameLimit) {
        player.BeforeFrame();
        const float dt = player.NextFrameTime();
        clock.Advance(dt);
        app.RunFrame(dt);
    }
    ReplayCheck check;
    check.frames = player.FramesPlayed();
    check.firstDifference = player.FirstDifference();
    check.differenceSeconds = player.DifferenceSeconds();
    check.summary = ReplaySummary(db, replay);
    return check;
}

// Races count from 1, so with raceCount 5, race 5 passes while 0 and 6 do not.
bool StageHasRace(const engine::AssetDatabase& db, const Replay& replay) {
    const progress::StageSettings* stage = StagesOf(db).Find(replay.stage);
    return stage && replay.race >= 1 && replay.race <= stage->raceCount;
}

}  // namespace game
