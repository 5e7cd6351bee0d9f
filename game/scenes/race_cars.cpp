#include "game/scenes/race_cars.h"

#include "game/scenes/scene_names.h"

#include "car/car_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

engine::SceneObject& CarBody(engine::Scene& scene, const char* name, float x) {
    engine::SceneObject& car = scene.CreateObject(name);
    car.GetTransform().SetPosition({x, 0.0f, 0.0f});
    car.AddComponent<engine::Rigidbody>();
    auto& box = car.AddComponent<engine::BoxCollider>();
    box.center = {0.0f, 0.7f, 0.0f};
    box.size = {1.8f, 1.4f, 4.2f};
    return car;
}

}  // namespace

RaceCars BuildRaceCars(engine::Scene& scene, const car::ListOfAISetups& setups) {
    RaceCars cars{};

    engine::SceneObject& player = CarBody(scene, kPlayerCar, -kLaneOffset);
    player.AddComponent<car::CarController>();
    auto& engine = player.AddComponent<car::EngineController>();
    auto& launch = player.AddComponent<car::CarStartSequence>();
    launch.engineController = &engine;
    auto& playerTimer = player.AddComponent<car::CarTimer>();
    playerTimer.carName = "YOU";
    playerTimer.isPlayerCar = true;

    engine::SceneObject& opponent = CarBody(scene, kOpponentCar, kLaneOffset);
    auto& driver = opponent.AddComponent<car::AICarController>();
    driver._aiSetups = &setups;
    // Stand-ins until the setup of the race replaces them.
    if (!setups.aiSetups.empty()) {
        driver._aiSettings = setups.aiSetups.front().aiSettings;
        driver._drivetrain = setups.aiSetups.front().drivertrainSettings;
    }
    auto& opponentTimer = opponent.AddComponent<car::CarTimer>();
    opponentTimer.carName = "POLICE";
    opponentTimer.isPlayerCar = false;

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
