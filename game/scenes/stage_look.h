#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/render/world_look.h"
#include "game/scenes/scenery.h"

namespace game {

/// A stage's scenery as its stage names it (the "scenery" of stages.json): its start segment, the
/// road segments its track recycles ahead of the cars, in the order they are laid out after the
/// start, and the light and sky of its place and time of day. A new stage names one of these or
/// adds its own to the table in stage_look.cpp.
struct StageLook {
    struct Segment {
        const char* name;  // the scene object's
        float length;      // along +z, in world units
        int preset;        // a k...Look of game/scenes/scenery.h
    };

    std::string_view name;
    std::span<const Segment> segments;
    int start = kStartLook;
    engine::WorldLook world;
};

/// The look of this name, or nullptr.
const StageLook* FindStageLook(std::string_view name);
/// The names of every look, for a message: "vordel", "harbour".
std::string StageLookNames();

}  // namespace game
