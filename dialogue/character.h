#pragma once

#include <string>

#include "engine/core/asset.h"
#include "engine/core/color.h"

namespace dialogue {

/// A speaker of dialogue lines. Only the name reaches the screen today.
class Character final : public engine::Asset {
public:
    using engine::Asset::Asset;

    std::string characterName;
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
    /// The speaker's picture by name, as images name theirs.
    std::string sprite;

    /// The name shown as the speaker.
    const std::string& CharacterName() const { return characterName; }
    /// The speaker's colour.
    engine::Color Color() const { return color; }
    /// The speaker's picture.
    const std::string& Sprite() const { return sprite; }
};

}  // namespace dialogue
