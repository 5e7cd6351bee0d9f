#include <algorithm>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log_capture.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "game/game_assets.h"
#include "game/replay/replay.h"
#include "game/replay/replay_check.h"

namespace fuzz {
namespace {

// Enough to build the race's scene, start it and dispatch the first inputs, and few enough that
// an input takes milliseconds.
constexpr size_t kFramesPlayed = 30;

}  // namespace

int FuzzReplayFile(const uint8_t* data, size_t size) {
    Tolerating<game::ReplayError>([&] {
        const game::Replay replay = game::DecodeReplay(AsText(data, size), "fuzz.rlr");
        // What was read is what writing it gives back, however the file spelt it.
        if (game::DecodeReplay(game::EncodeReplay(replay), "again.rlr") != replay)
            throw FuzzFault("a replay read back differs from the one written");
    });
    return 0;
}

int FuzzReplayPlay(const uint8_t* data, size_t size) {
    std::optional<game::Replay> replay;
    Tolerating<game::ReplayError>(
        [&] { replay = game::DecodeReplay(AsText(data, size), "fuzz.rlr"); });
    if (!replay) return 0;
    const engine::LogCapture log;  // a replay of a win says it saves: keep it off the terminal
    // The game's data afresh for each input, as "redline replay" loads it: a run leaves its state
    // in the data's variables, and an input must play the same whatever ran before it.
    engine::AssetDatabase db;
    game::LoadGameAssets(db, REDLINE_FUZZ_ASSETS);
    // Refused unplayed, as the command refuses it; its data hash is let pass, as with --force.
    if (!game::StageHasRace(db, *replay)) return 0;
    // A mismatch is the replay's own outcome; an exception in the game's code is a fault, which
    // the app would only log and go on from.
    const game::ReplayCheck check = game::VerifyReplay(db, *replay, kFramesPlayed);
    for (const engine::LogCapture::Line& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.starts_with("exception in "))
            throw FuzzFault(line.text);
    if (check.frames != std::min(replay->Frames(), kFramesPlayed))
        throw FuzzFault("the check played " + std::to_string(check.frames) + " frames, not " +
                        std::to_string(std::min(replay->Frames(), kFramesPlayed)));
    return 0;
}

}  // namespace fuzz
