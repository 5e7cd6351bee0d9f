#pragma once

#include <string_view>

namespace engine {

/// How an image's sprite name is drawn. Sprites are names, not pictures: a few names get a drawn
/// look, every other name (and none) is a plain rectangle.
enum class SpriteLook {
    Plain,    ///< the rectangle
    Frame,    ///< "frame": an outline
    Rounded,  ///< "rounded": a rectangle with rounded corners
    Circle,   ///< "circle": the ellipse inside the rectangle
    Ring,     ///< "ring": the band along the ellipse's edge (dial arcs)
    Needle,   ///< "needle": a triangle from the bottom edge to the middle of the top edge
    Pin,      ///< "pin": a map pin pointing at the middle of the bottom edge
    Trophy,   ///< "trophy": a cup on a stem and base
    Padlock,  ///< "padlock": a shackle over a body
};

/// The look of a sprite name.
inline SpriteLook SpriteLookOf(std::string_view sprite) {
    struct Named {
        std::string_view name;
        SpriteLook look;
    };
    static constexpr Named kLooks[] = {
        {"frame", SpriteLook::Frame},   {"rounded", SpriteLook::Rounded},
        {"circle", SpriteLook::Circle}, {"ring", SpriteLook::Ring},
        {"needle", SpriteLook::Needle}, {"pin", SpriteLook::Pin},
        {"trophy", SpriteLook::Trophy}, {"padlock", SpriteLook::Padlock},
    };
    for (const Named& n : kLooks)
        if (n.name == sprite) return n.look;
    return SpriteLook::Plain;
}

}  // namespace engine
