#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

/// A stage's scenery as its stage names it (the "scenery" of stages.json): the road segments its
/// track recycles ahead of the cars, in the order they are laid out after the start segment. A
/// new stage names one of these or adds its own to the table in stage_look.cpp.
struct StageLook {
    struct Segment {
        const char* name;  // the scene object's
        float length;      // along +z, in world units
        int preset;        // a k...Look of game/scenes/scenery.h
    };

    std::string_view name;
    std::span<const Segment> segments;
};

/// The look of this name, or nullptr.
const StageLook* FindStageLook(std::string_view name);
/// The names of every look, for a message: "vordel".
std::string StageLookNames();

}  // namespace game
