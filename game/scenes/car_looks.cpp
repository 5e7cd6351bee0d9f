#include "game/scenes/car_looks.h"

#include <string>
#include <typeinfo>

#include "engine/assets/json_reader.h"
#include "game/scenes/scenery.h"

namespace game {
namespace {

struct NamedLook {
    const char* name;
    void (*dress)(engine::SceneObject&);
};

// A new car either names one of these in its data or adds its look here.
constexpr NamedLook kLooks[] = {
    {"police", AddPoliceCarLook},
    {"sports", AddPlayerCarLook},
};

}  // namespace

void AddCarLooks(engine::AssetDatabase& db) {
    for (const NamedLook& look : kLooks) {
        if (db.Find<engine::Asset>(look.name)) {
            std::string what = "an asset may not be named ";
            what.append(engine::Quoted(look.name)).append(", the name of a car look");
            throw engine::AssetError(db.FileOf(look.name, typeid(engine::Asset)), "$", what);
        }
        db.Add<car::CarLook>(look.name).dress = look.dress;
    }
}

void DressCar(engine::SceneObject& car, const car::CarLook* look) {
    if (look && look->dress) look->dress(car);
}

}  // namespace game
