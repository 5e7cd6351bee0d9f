/*
 * Assembles both race cars from one shared body recipe, then gives each its own components: engine
 * and launch sequence for the player, an AI driver for the opponent. Names and looks come from the
 * asset database and the stage's setup list. The result only points at what the scene and assets
 * hold, so it must not outlive them.
 */
#include "game/scenes/race_cars.h"

#include "game/scenes/scene_names.h"

#include "car/car_controller.h"
#include "car/player_car.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/int_variable.h"

namespace game {
namespace {

engine::SceneObject& CarBody(engine::Scene& scene, const char* name, float x) {
    engine::SceneObject& car = scene.CreateObject(name);
    car.GetTransform().SetPosition({x, 0.0f, 0.0f});
    car.AddComponent<engine::Rigidbody>();
    auto& box = car.AddComponent<engine::BoxCollider>();
    // Half the 1.4 height, so the box's underside sits at y = 0, level with the car's origin.
    box.center = {0.0f, 0.7f, 0.0f};
    box.size = {1.8f, 1.4f, 4.2f};
    return car;
}

}  // namespace

RaceCars BuildRaceCars(engine::Scene& scene, const engine::AssetDatabase& db,
                       const car::ListOfAISetups& setups) {
    RaceCars cars{};

    engine::SceneObject& player = CarBody(scene, kPlayerCar, -kLaneOffset);
    player.AddComponent<car::CarController>();
    auto& engine = player.AddComponent<car::EngineController>();
    auto& launch = player.AddComponent<car::CarStartSequence>();
    launch.engineController = &engine;
    const car::PlayerCar& playerCar = db.Get<car::PlayerCar>("_playerCar");
    auto& playerTimer = player.AddComponent<car::CarTimer>();
    playerTimer.carName = playerCar.name;
    playerTimer.isPlayerCar = true;
    cars.playerLook = playerCar.look;

    engine::SceneObject& opponent = CarBody(scene, kOpponentCar, kLaneOffset);
    auto& driver = opponent.AddComponent<car::AICarController>();
    // Keeps a pointer to the caller's list, so that list must outlive the driver.
    driver._aiSetups = &setups;
    // Stand-ins until the setup of the race replaces them.
    if (!setups.aiSetups.empty()) {
        driver._aiSettings = setups.aiSetups.front().aiSettings;
        driver._drivetrain = setups.aiSetups.front().drivertrainSettings;
    }
    // The driver takes the same setup when it wakes.
    const car::AISetup* setup =
        setups.GetSetup(db.Get<framework::IntVariable>("_currentRaceId").Value());
    // With an empty list setup stays null: the timer's name is left as constructed and
    // opponentLook is null, which callers must expect.
    if (!setup && !setups.aiSetups.empty()) setup = &setups.aiSetups.front();
    auto& opponentTimer = opponent.AddComponent<car::CarTimer>();
    if (setup) opponentTimer.carName = setup->name;
    opponentTimer.isPlayerCar = false;
    cars.opponentLook = setup ? setup->look : nullptr;

    cars.player = &player;
    cars.opponent = &opponent;
    cars.playerTimer = &playerTimer;
    cars.opponentTimer = &opponentTimer;
    cars.engine = &engine;
    cars.launch = &launch;
    cars.opponentDriver = &driver;
    return cars;
}

}  // namespace game
