#pragma once

#include "car/car_look.h"
#include "engine/assets/asset_database.h"
#include "engine/core/scene_object.h"

namespace game {

/// Adds a CarLook for each look a car may wear, named as car data names it: "police", the
/// black and white saloon, "sports", the low orange car with a wing, "muscle", the green coupe
/// with white stripes, "coupe", the yellow hatchback, "pickup", the red truck, and "roadster",
/// the open silver two-seater. Throws
/// engine::AssetError naming the file of an asset that already has a look's name.
void AddCarLooks(engine::AssetDatabase& db);

/// Dresses the car in the look, when it has one.
void DressCar(engine::SceneObject& car, const car::CarLook* look);

}  // namespace game
