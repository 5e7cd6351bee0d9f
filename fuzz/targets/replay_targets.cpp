#include <string>

#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "game/replay/replay.h"

namespace fuzz {

int FuzzReplayFile(const uint8_t* data, size_t size) {
    Tolerating<game::ReplayError>([&] {
        const game::Replay replay = game::DecodeReplay(AsText(data, size), "fuzz.rlr");
        // What was read is what writing it gives back, however the file spelt it.
        if (game::DecodeReplay(game::EncodeReplay(replay), "again.rlr") != replay)
            throw FuzzFault("a replay read back differs from the one written");
    });
    return 0;
}

int FuzzReplayPlay(const uint8_t*, size_t) { return 0; }

}  // namespace fuzz
