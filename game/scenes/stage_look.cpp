/*
 * Looks stage scenery up by exact name in a constant table; the pointers handed out point into
 * that table, so they stay valid for the whole run.
 */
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

constexpr StageLook kLooks[] = {
    {"vordel", kVordelRoad},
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
        // The separator goes in ahead of a name once the list has one, so a single look yields no
        // comma.
        if (!names.empty()) names.append(", ");
        names.append(engine::Quoted(look.name));
    }
    return names;
}

}  // namespace game
