#pragma once

#include "engine/backend/sdl/clip_synth.h"

namespace game {

/// Gives the synth the game's sounds: "engine_loop" (a harmonic-rich buzz), "engine_idle"
/// (lower and rounder), "engine_backfire" (a short noise pop) and "music_loop" (bass and
/// arpeggio). The loops repeat without a seam. Register them before the first clip is made.
void RegisterGameSounds(engine::ClipSynth& synth);

}  // namespace game
