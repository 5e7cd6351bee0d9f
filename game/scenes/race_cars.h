#pragma once

#include "car/ai_car_controller.h"
#include "car/car_start_sequence.h"
#include "car/car_timer.h"
#include "car/engine_controller.h"
#include "car/list_of_ai_setups.h"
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
};

inline constexpr float kLaneOffset = 1.6f;

/// Builds the player's car (left lane) and the opponent's police car (right lane) at z = 0, with
/// rigid bodies, solid box colliders, drivetrain components and timers wired to the shared assets;
/// the opponent takes its setup from the stage's list.
RaceCars BuildRaceCars(engine::Scene& scene, const car::ListOfAISetups& setups);

}  // namespace game
