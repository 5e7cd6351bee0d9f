#include "game/scenes/stage_look.h"

#include "engine/assets/json_reader.h"
#include "game/scenes/scenery.h"

namespace game {
namespace {

constexpr StageLook::Segment kVordelRoad[] = {
    {"Segment_City", 120.0f, kCityLook},
    {"Segment_Bridge", 90.0f, kBridgeLook},
    {"Segment_Desert", 150.0f, kDesertLook},
};

constexpr StageLook::Segment kHarbourRoad[] = {
    {"Segment_Containers", 110.0f, kContainerYardLook},
    {"Segment_Quay", 100.0f, kQuayLook},
    {"Segment_Warehouses", 130.0f, kWarehouseLook},
};

// Dusk on the docks: the sun just down, its last light low from behind the cars, so that their
// tails and the stacks' faces towards the road stay readable against an amber horizon that the
// haze of the far quays fades into. The ground beyond the quays is as dark as the lit road, so
// that where the road runs out nothing flashes.
constexpr engine::WorldLook Dusk() {
    engine::WorldLook look;
    look.skyTop = {0.1f, 0.1f, 0.28f, 1.0f};
    look.skyHorizon = {0.92f, 0.55f, 0.34f, 1.0f};
    look.ground = {0.13f, 0.13f, 0.14f, 1.0f};
    look.toLight = {-0.55f, 0.5f, -0.65f};
    look.ambient = 0.45f;
    look.fogStart = 110.0f;
    look.fogEnd = 420.0f;
    return look;
}

constexpr StageLook kLooks[] = {
    {"vordel", kVordelRoad, kStartLook, engine::WorldLook{}},
    {"harbour", kHarbourRoad, kHarbourStartLook, Dusk()},
};

}  // namespace

const StageLook* FindStageLook(std::string_view name) {
    for (const StageLook& look : kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

std::string StageLookNames() {
    std::string names;
    for (const StageLook& look : kLooks) {
        if (!names.empty()) names.append(", ");
        names.append(engine::Quoted(look.name));
    }
    return names;
}

}  // namespace game
