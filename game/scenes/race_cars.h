#pragma once

#include "car/ai_car_controller.h"
#include "car/car_look.h"
#include "car/car_start_sequence.h"
#include "car/car_timer.h"
#include "car/engine_controller.h"
#include "car/list_of_ai_setups.h"
#include "engine/assets/asset_database.h"
#include "engine/core/scene.h"

namespace game {

/// The two cars of a race, as a scene builder made them.
struct RaceCars {
    engine::SceneObject* player;
    engine::SceneObject* opponent;
    car::CarTimer* playerTimer;
    car::CarTimer* opponentTimer;
    car::EngineController* engine;
    car::CarStartSequence* launch;
    car::AICarController* opponentDriver;
    /// What each car wears: the player's car's and the race's opponent setup's.
    const car::CarLook* playerLook;
    const car::CarLook* opponentLook;
};

inline constexpr float kLaneOffset = 1.6f;

/// Builds the player's car (left lane) and the opponent's car (right lane) at z = 0, with rigid
/// bodies, solid box colliders, drivetrain components and timers wired to the shared assets. The
/// player's car is named as _playerCar says, the opponent's as the setup of the race being played
/// in the stage's list (the first setup when the race has none, as the opponent's driver then
/// keeps its stand-ins).
RaceCars BuildRaceCars(engine::Scene& scene, const engine::AssetDatabase& db,
                       const car::ListOfAISetups& setups);

}  // namespace game
